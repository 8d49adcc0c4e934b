/*
 * Turns a recipe into a folder of files by running ffmpeg there, and reuses the folder while its
 * stamp matches the recipe. The check and the work both happen under a file lock for that recipe's
 * name.
 */
#include "tools/cloud/samples/media_cache.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "platform/store/file_descriptor.h"
#include "platform/store/files.h"
#include "runtime/core/strings.h"

namespace orvale::cloud {
namespace {

namespace fs = std::filesystem;

// Written last, so a folder that has it is whole.
constexpr std::string_view kStampFile = "recipe.stamp";

// Covers the runs and the inputs, so a change to either makes the old folder stale.
std::string Stamp(const Recipe& recipe) {
    std::string text = Join(recipe.runs, "\n");
    for (const auto& [name, content] : recipe.inputs) text += name + content;
    return std::to_string(std::hash<std::string>()(text));
}

Result<> RunFfmpeg(const fs::path& folder, const std::string& arguments) {
    // No shell reads the words: quotes have no effect, and an argument can't contain a blank.
    std::vector<std::string> words = Split("ffmpeg -nostdin -loglevel error -y " + arguments, " ");
    std::vector<char*> pointers;
    pointers.reserve(words.size() + 1);
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only the child changes its folder; the other threads of this process keep theirs.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    const int error = posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return Fail("cannot start ffmpeg: {}", std::strerror(error));

    int status = 0;
    if (TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) < 0 || status != 0) return Fail("ffmpeg {} failed", arguments);
    return {};
}

// The first failure stays in `outcome` and skips the remaining steps, so a broken folder gets no
// stamp and is rebuilt next time.
Result<> Follow(const Recipe& recipe, const fs::path& folder) {
    Result<> outcome = RemoveTree(folder);
    if (outcome) outcome = MakeFolders(folder);
    for (const auto& [name, content] : recipe.inputs) {
        if (outcome) outcome = WriteFile(folder / name, content);
    }
    for (const std::string& run : recipe.runs) {
        if (outcome) outcome = RunFfmpeg(folder, run);
    }
    return outcome ? WriteFile(folder / kStampFile, Stamp(recipe)) : outcome;
}

}  // namespace

Result<fs::path> Prepare(const fs::path& cache, const Recipe& recipe) {
    if (const Result<> made = MakeFolders(cache); !made) return made.Failure();
    // The lock file lies beside the folder, because Follow removes the folder itself.
    const auto lock = FileDescriptor::Open(cache / (recipe.name + ".lock"), O_RDWR | O_CREAT);
    if (!lock) return lock.Failure();
    // Each call opens the file anew, so flock also holds back other threads of the same process.
    if (TEMP_FAILURE_RETRY(flock(lock->Number(), LOCK_EX)) != 0) return SystemFailure("flock", lock->Path());

    const fs::path folder = cache / recipe.name;
    if (ReadTextFile(folder / kStampFile).ValueOr("") == Stamp(recipe)) return folder;
    if (const Result<> followed = Follow(recipe, folder); !followed) return followed.Failure();
    return folder;
}

}  // namespace orvale::cloud

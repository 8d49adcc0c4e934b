#include "platform/device/launch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/store/file_descriptor.h"
#include "platform/store/files.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr int kFirstOwnDescriptor = 3;

struct Launch {
    std::string program;
    std::vector<std::string> commandLine;
    std::chrono::milliseconds delay;
};

enum class Start { AfterDelay, AlsoAfterOurEnd };

std::optional<std::string> FindProgram(const std::string& name) {
    const char* searchPath = std::getenv("PATH");
    const char* folders = Contains(name, "/") ? "" : searchPath ? searchPath : "/usr/bin:/bin";
    for (const std::string& folder : Split(folders, ":")) {
        const auto candidate = std::filesystem::path(folder) / name;
        if (FileExists(candidate) && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::nullopt;
}

// Runs in a fork of a threaded process, and so makes system calls only. `lifeline` is the reading end of a pipe, which
// reads as ended once the launching process has closed the other.
[[noreturn]] void BecomeProgram(const Launch& launch, char* const* arguments, int lifeline) {
    for (const int number : {SIGINT, SIGTERM, SIGPIPE}) std::signal(number, SIG_DFL);
    dup2(lifeline, kFirstOwnDescriptor);
    closefrom(kFirstOwnDescriptor + 1);

    timespec delay{launch.delay.count() / 1000, launch.delay.count() % 1000 * 1'000'000};
    TEMP_FAILURE_RETRY(nanosleep(&delay, &delay));
    char unused = 0;
    TEMP_FAILURE_RETRY(read(kFirstOwnDescriptor, &unused, 1));
    close(kFirstOwnDescriptor);

    execv(launch.program.c_str(), arguments);
    _exit(127);
}

// Forks twice, so that the program has a session of its own and leaves no zombie here.
Result<> Detach(Launch launch, Start start) {
    std::vector<char*> arguments;
    arguments.reserve(launch.commandLine.size() + 1);
    for (std::string& word : launch.commandLine) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    int lifeline[2];
    if (pipe2(lifeline, O_CLOEXEC) != 0) return SystemFailure("pipe for", launch.program);
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0) BecomeProgram(launch, arguments.data(), lifeline[0]);
        _exit(grandchild < 0 ? EXIT_FAILURE : EXIT_SUCCESS);
    }
    int status = EXIT_FAILURE;
    if (child > 0) TEMP_FAILURE_RETRY(waitpid(child, &status, 0));

    close(lifeline[0]);
    // Left open, the writing end closes with this process.
    if (start == Start::AfterDelay || status != 0) close(lifeline[1]);
    if (status != 0) return Fail("fork for {} failed", launch.program);
    return {};
}

}  // namespace

Result<> LaunchDetached(const std::vector<std::string>& commandLine, std::chrono::milliseconds delay) {
    if (commandLine.empty()) return Fail("There is no program to launch");
    const auto program = FindProgram(commandLine.front());
    if (!program) return Fail("The program {:?} is not installed", commandLine.front());
    return Detach({*program, commandLine, delay}, Start::AfterDelay);
}

Result<> BookRelaunch(std::chrono::milliseconds delay) {
    const auto words = ReadTextFile("/proc/self/cmdline");
    if (!words) return words.Failure();
    std::vector<std::string> commandLine = Split(*words, std::string_view("\0", 1));
    commandLine.pop_back();

    // Linux marks the path of a program that an update has replaced; the new one is what should start.
    std::error_code error;
    const auto program =
        FindProgram(ReplaceAll(std::filesystem::read_symlink("/proc/self/exe", error).string(), " (deleted)", ""));
    if (!program) return Fail("This program is no longer installed");
    return Detach({*program, std::move(commandLine), delay}, Start::AlsoAfterOurEnd);
}

}  // namespace orvale

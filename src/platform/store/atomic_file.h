#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/store/file_descriptor.h"
#include "platform/store/files.h"

namespace orvale {

// A file that is written piece by piece under a temporary name beside its target. Without Commit it leaves nothing.
class AtomicFile {
public:
    // Makes the folders above `target`.
    static Result<AtomicFile> Create(const std::filesystem::path& target, FileAccess access = FileAccess::Default);

    static bool IsTemporary(const std::filesystem::path& path);
    // Removes the temporary files that a crash or a power cut left in the folder.
    static void RemoveAbandoned(const std::filesystem::path& folder);

    AtomicFile(AtomicFile&&) = default;
    ~AtomicFile();

    Result<> Write(ByteView bytes);
    // Waits for the disk. Commit does so too; calling this first leaves a last moment to back out.
    Result<> Sync() const { return file.Sync(); }
    Result<> Commit();

private:
    AtomicFile(FileDescriptor file, std::filesystem::path target) : file(std::move(file)), target(std::move(target)) {}

    FileDescriptor file;
    std::filesystem::path target;
    std::uint64_t size = 0;
    std::uint64_t sizeSentToDisk = 0;
    bool committed = false;
};

}  // namespace orvale

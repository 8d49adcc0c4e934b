#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>
#include <utility>

#include "runtime/core/bytes.h"
#include "runtime/core/result.h"

namespace orvale {

// The failure of a system call, by the present errno.
Error SystemFailure(std::string_view call, const std::filesystem::path& path);

// An open file. Its failures name the call and the path.
class FileDescriptor {
public:
    // `flags` and `mode` are those of open(2). Child processes do not inherit the file.
    static Result<FileDescriptor> Open(const std::filesystem::path& path, int flags, mode_t mode = 0666);

    FileDescriptor(FileDescriptor&& other) noexcept
        : number(std::exchange(other.number, -1)), path(std::move(other.path)) {}
    ~FileDescriptor();

    bool IsOpen() const { return number >= 0; }
    int Number() const { return number; }
    const std::filesystem::path& Path() const { return path; }

    // The number of bytes read, which is 0 at the end of the file.
    Result<std::size_t> Read(std::span<std::uint8_t> buffer) const;
    Result<> WriteAll(ByteView bytes) const;
    Result<> Sync() const;

private:
    FileDescriptor(int number, std::filesystem::path path) : number(number), path(std::move(path)) {}

    int number;
    std::filesystem::path path;
};

}  // namespace orvale

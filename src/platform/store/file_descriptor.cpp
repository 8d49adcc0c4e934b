/*
 * Wraps the POSIX file calls: the object closes its descriptor, and a failed open, read, write or
 * fsync comes back as a Result.
 */
#include "platform/store/file_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace orvale {

Error SystemFailure(std::string_view call, const std::filesystem::path& path) {
    // Taken first, because building the message may change errno.
    const int code = errno;
    return Fail("{} {}: {}", call, path.string(), std::generic_category().message(code));
}

Result<FileDescriptor> FileDescriptor::Open(const std::filesystem::path& path, int flags, mode_t mode) {
    // The macro repeats a call that a signal interrupted (EINTR).
    const int number = TEMP_FAILURE_RETRY(open(path.c_str(), flags | O_CLOEXEC, mode));
    if (number < 0) return SystemFailure("open", path);
    return FileDescriptor(number, path);
}

FileDescriptor::~FileDescriptor() {
    // A moved-from object holds -1 and closes nothing.
    if (IsOpen()) close(number);
}

Result<std::size_t> FileDescriptor::Read(std::span<std::uint8_t> buffer) const {
    const ssize_t count = TEMP_FAILURE_RETRY(read(number, buffer.data(), buffer.size()));
    if (count < 0) return SystemFailure("read", path);
    return static_cast<std::size_t>(count);
}

Result<> FileDescriptor::WriteAll(ByteView bytes) const {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(number, bytes.data(), bytes.size()));
        if (count < 0) return SystemFailure("write", path);
        // write may take fewer bytes than it was given: after 60 of 100, the loop goes on with the
        // last 40.
        bytes = bytes.subspan(count);
    }
    return {};
}

Result<> FileDescriptor::Sync() const {
    if (fsync(number) != 0) return SystemFailure("fsync", path);
    return {};
}

}  // namespace orvale

/*
 * Reads, writes, copies, moves and lists files, and turns system errors into a Result that names
 * the action and the path. WriteFile and CopyFile fill an AtomicFile, whose Commit puts it in
 * place, so a return before that leaves the target as it was. ReadFile and CopyFile share
 * ReadPieces, which holds up to 64 KiB at a time. AppendToFile works on the file itself and undoes
 * a partial write.
 */
#include "platform/store/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/store/atomic_file.h"
#include "platform/store/file_descriptor.h"
#include "runtime/core/text_encoding.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

Result<> Outcome(std::string_view action, const fs::path& path, std::error_code error) {
    if (error) return Fail("{} {}: {}", action, path.string(), error.message());
    return {};
}

// Hands the file to `take` piece by piece, up to the first failure.
template <class Take>
Result<> ReadPieces(const fs::path& path, Take take) {
    // Without O_NONBLOCK, a pipe in the place of a file would hold the thread for ever.
    const auto file = FileDescriptor::Open(path, O_RDONLY | O_NONBLOCK);
    if (!file) return file.Failure();
    // A piece lies in this buffer, so it is valid only until `take` returns.
    std::array<std::uint8_t, 65536> buffer;
    while (true) {
        const auto count = file->Read(buffer);
        if (!count) return count.Failure();
        if (*count == 0) return {};
        if (auto taken = take(ByteView(buffer).first(*count)); !taken) return taken;
    }
}

Result<std::vector<fs::path>> List(const fs::path& folder, ListDepth depth, bool (*wanted)(const fs::path&)) {
    std::vector<fs::path> paths;
    std::error_code error;
    // A failed open or step turns the iterator into the end iterator, so the loop stops and
    // `error` is still set for the check below.
    for (fs::recursive_directory_iterator entry(folder, error); entry != end(entry); entry.increment(error)) {
        // Each step turns recursion back on, so it is turned off at each entry.
        if (depth == ListDepth::FolderOnly) entry.disable_recursion_pending();
        if (wanted(*entry) && !AtomicFile::IsTemporary(*entry)) paths.push_back(*entry);
    }
    if (auto listed = Outcome("list", folder, error); !listed) return listed.Failure();
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

bool FileExists(const fs::path& path) {
    std::error_code error;
    // An error, such as a parent folder that may not be searched, counts as false.
    return fs::is_regular_file(path, error);
}

bool FolderExists(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

Result<std::uint64_t> FileSize(const fs::path& path) {
    std::error_code error;
    const std::uint64_t size = fs::file_size(path, error);
    // On failure the size is the largest value of its type, so the error is checked before the
    // size is used.
    if (auto measured = Outcome("measure", path, error); !measured) return measured.Failure();
    return size;
}

Result<Bytes> ReadFile(const fs::path& path, std::size_t sizeLimit) {
    const auto tooLarge = [&] { return Fail("read {}: larger than {} bytes", path.string(), sizeLimit); };
    // Only a hint: the files of /proc have no size, and any file may grow.
    const std::uint64_t expectedSize = FileSize(path).ValueOr(0);
    if (expectedSize > sizeLimit) return tooLarge();

    Bytes bytes;
    bytes.reserve(expectedSize);
    const Result<> read = ReadPieces(path, [&](ByteView piece) -> Result<> {
        // The bytes held never exceed the limit, so the subtraction cannot wrap. With a limit of
        // 10 and 8 bytes held, a piece of 3 is more than the 2 left and fails.
        if (piece.size() > sizeLimit - bytes.size()) return tooLarge();
        bytes.insert(bytes.end(), piece.data(), piece.data() + piece.size());
        return {};
    });
    if (!read) return read.Failure();
    return bytes;
}

Result<std::string> ReadTextFile(const fs::path& path, std::size_t sizeLimit) {
    const auto bytes = ReadFile(path, sizeLimit);
    if (!bytes) return bytes.Failure();
    return DecodeText(AsText(*bytes));
}

Result<> WriteFile(const fs::path& path, ByteView content, FileAccess access) {
    auto file = AtomicFile::Create(path, access);
    if (!file) return file.Failure();
    if (auto written = file->Write(content); !written) return written;
    return file->Commit();
}

Result<> WriteFile(const fs::path& path, std::string_view content, FileAccess access) {
    return WriteFile(path, AsBytes(content), access);
}

Result<> CopyFile(const fs::path& from, const fs::path& to) {
    // Checked before Create, so that a missing source or a folder leaves no new folders above
    // `to`.
    if (!FileExists(from)) return Fail("copy {}: no such file", from.string());
    auto copy = AtomicFile::Create(to);
    if (!copy) return copy.Failure();
    if (auto copied = ReadPieces(from, [&](ByteView piece) { return copy->Write(piece); }); !copied) return copied;
    return copy->Commit();
}

Result<> MoveFile(const fs::path& from, const fs::path& to) {
    if (auto made = MakeFolders(to.parent_path()); !made) return made;
    if (std::rename(from.c_str(), to.c_str()) == 0) return {};
    if (errno != EXDEV) return SystemFailure("move", from);
    // The source is removed only after the copy is committed; if the removal fails, both files
    // remain.
    if (auto copied = CopyFile(from, to); !copied) return copied;
    return RemoveFile(from);
}

Result<> AppendToFile(const fs::path& path, std::string_view text, Flush flush) {
    if (auto made = MakeFolders(path.parent_path()); !made) return made;
    const auto file = FileDescriptor::Open(path, O_WRONLY | O_CREAT | O_APPEND);
    if (!file) return file.Failure();
    // The size to return to: if 40 of 60 bytes reach a file of 100 before a failure, it is cut
    // from 140 back to 100.
    const off_t sizeBefore = lseek(file->Number(), 0, SEEK_END);
    if (auto written = file->WriteAll(AsBytes(text)); !written) {
        // If the cut fails as well, that failure is returned, since part of the text may still be
        // in the file.
        return ftruncate(file->Number(), sizeBefore) == 0 ? written : SystemFailure("undo a cut append to", path);
    }
    return flush == Flush::Now ? file->Sync() : Result<>{};
}

Result<> SyncFile(const fs::path& path) {
    // There is no O_CREAT, so a missing file is a failure.
    const auto file = FileDescriptor::Open(path, O_WRONLY);
    if (!file) return file.Failure();
    return file->Sync();
}

Result<std::vector<fs::path>> ListFiles(const fs::path& folder, ListDepth depth) {
    return List(folder, depth, FileExists);
}

Result<std::vector<fs::path>> ListFolders(const fs::path& folder, ListDepth depth) {
    return List(folder, depth, FolderExists);
}

Result<> MakeFolders(const fs::path& folder) {
    std::error_code error;
    // A bare file name has an empty parent, meaning the current folder, which needs no making.
    // Folders that exist already are no error.
    if (!folder.empty()) fs::create_directories(folder, error);
    return Outcome("make folder", folder, error);
}

Result<> RemoveFile(const fs::path& path) {
    // unlink does not remove folders; RemoveTree does.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return SystemFailure("remove", path);
    return {};
}

Result<> RemoveTree(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    return Outcome("remove", path, error);
}

}  // namespace orvale

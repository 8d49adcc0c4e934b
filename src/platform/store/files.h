#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/bytes.h"
#include "runtime/core/result.h"

// File operations that never throw. They block, and may be called from any thread: bulk work belongs in a background
// job. Whatever writes a file also makes the folders above it.
namespace orvale {

inline constexpr std::size_t kLargestFileInMemory = std::size_t{1} << 30;

enum class FileAccess { Default, OwnerOnly };
enum class ListDepth { FolderOnly, Recursive };
// Later leaves the flush to the system, or to a SyncFile that the caller may run off the main loop.
enum class Flush { Now, Later };

bool FileExists(const std::filesystem::path& path);
bool FolderExists(const std::filesystem::path& path);
Result<std::uint64_t> FileSize(const std::filesystem::path& path);

Result<Bytes> ReadFile(const std::filesystem::path& path, std::size_t sizeLimit = kLargestFileInMemory);
// Without its byte-order mark.
Result<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t sizeLimit = kLargestFileInMemory);

// These replace the file as a whole or not at all, also across a power cut.
Result<> WriteFile(const std::filesystem::path& path, ByteView content, FileAccess access = FileAccess::Default);
Result<> WriteFile(const std::filesystem::path& path, std::string_view content,
                   FileAccess access = FileAccess::Default);
Result<> CopyFile(const std::filesystem::path& from, const std::filesystem::path& to);
// A rename where both lie on one file system, else a copy and a removal.
Result<> MoveFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Adds all of the text or none of it.
Result<> AppendToFile(const std::filesystem::path& path, std::string_view text, Flush flush = Flush::Now);
// Returns once what has been written to the file is on the disk.
Result<> SyncFile(const std::filesystem::path& path);

// Full paths, sorted. Files that are still being written are left out. A missing folder is a failure.
Result<std::vector<std::filesystem::path>> ListFiles(const std::filesystem::path& folder,
                                                     ListDepth depth = ListDepth::FolderOnly);
Result<std::vector<std::filesystem::path>> ListFolders(const std::filesystem::path& folder,
                                                       ListDepth depth = ListDepth::FolderOnly);

Result<> MakeFolders(const std::filesystem::path& folder);
// Removing what is not there succeeds. Symbolic links are not followed.
Result<> RemoveFile(const std::filesystem::path& path);
Result<> RemoveTree(const std::filesystem::path& path);

}  // namespace orvale

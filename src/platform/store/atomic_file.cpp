#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

#include "platform/crypto/random.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".orvale-partial-";
constexpr std::uint64_t kWriteBackStep = 16 << 20;

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : ".";
}

// A writer holds this lock for as long as it lives, so a temporary file without one is abandoned.
bool Lock(const FileDescriptor& file) {
    return flock(file.Number(), LOCK_EX | LOCK_NB) == 0;
}

// Makes a rename durable. Some file systems cannot, and the file is in place either way.
void SyncFolder(const fs::path& path) {
    if (const auto folder = FileDescriptor::Open(path, O_RDONLY | O_DIRECTORY)) (void)folder->Sync();
}

}  // namespace

Result<AtomicFile> AtomicFile::Create(const fs::path& target, FileAccess access) {
    const fs::path folder = FolderOf(target);
    if (auto made = MakeFolders(folder); !made) return made.Failure();
    auto file = FileDescriptor::Open(folder / fmt::format("{}{}", kTemporaryPrefix, RandomHex(8)),
                                     O_WRONLY | O_CREAT | O_EXCL, access == FileAccess::OwnerOnly ? 0600 : 0666);
    if (!file) return file.Failure();
    Lock(*file);
    return AtomicFile(std::move(*file), target);
}

bool AtomicFile::IsTemporary(const fs::path& path) {
    return path.filename().native().starts_with(kTemporaryPrefix);
}

void AtomicFile::RemoveAbandoned(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error); entry != end(entry); entry.increment(error)) {
        if (!IsTemporary(*entry)) continue;
        const auto file = FileDescriptor::Open(*entry, O_WRONLY | O_NONBLOCK);
        if (file && Lock(*file)) (void)RemoveFile(*entry);
    }
}

AtomicFile::~AtomicFile() {
    if (file.IsOpen() && !committed) unlink(file.Path().c_str());
}

Result<> AtomicFile::Write(ByteView bytes) {
    if (auto written = file.WriteAll(bytes); !written) return written;
    size += bytes.size();
    if (size - sizeSentToDisk >= kWriteBackStep) {
        // Lets the disk work while more arrives, so that the final sync has little left to do.
        sync_file_range(file.Number(), static_cast<off64_t>(sizeSentToDisk), 0, SYNC_FILE_RANGE_WRITE);
        sizeSentToDisk = size;
    }
    return {};
}

Result<> AtomicFile::Commit() {
    if (auto synced = Sync(); !synced) return synced;
    if (std::rename(file.Path().c_str(), target.c_str()) != 0) return SystemFailure("rename to", target);
    committed = true;
    SyncFolder(FolderOf(target));
    return {};
}

}  // namespace orvale

/*
 * Checks storage against real files in temporary folders; only the SafePath test computes paths
 * without touching a disk. Results are read back by a second call or a newly built object, so a
 * value that lived only in memory would fail. Damaged files, a full disk and a silent bus are set
 * up on purpose, and the code has to report failure or carry on as each test states.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/store/atomic_file.h"
#include "platform/store/files.h"
#include "platform/store/key_value_store.h"
#include "platform/store/protected_storage.h"
#include "platform/store/safe_path.h"
#include "runtime/core/strings.h"
#include "tests/support/full_disk.h"
#include "tests/support/temporary_folder.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<fs::path>;

// Lists the folder directly, not through ListFiles, which leaves out unfinished files and would
// hide a leftover. The order is unspecified, so callers compare a single entry or a count.
Paths Entries(const fs::path& folder) {
    return {fs::directory_iterator(folder), fs::directory_iterator()};
}

TEST(SafePath, StaysBelowTheFolder) {
    EXPECT_EQ(*SafePath("/root", "研修 [1]..png"), "/root/研修 [1]..png");
    EXPECT_EQ(*SafePath("/root", "/etc//[plot]/a/", PathForm::Relative), "/root/etc/[plot]/a");
    EXPECT_FALSE(SafePath("/root", "a/b"));
    // The explicit length 3 keeps the zero byte in the view; built from the literal alone it would
    // end at "a", a valid name.
    for (const std::string_view name :
         std::initializer_list<std::string_view>{"", "/", ".", "..", "a/../b", "a/.", {"a\0b", 3}}) {
        EXPECT_FALSE(SafePath("/root", name)) << name;
        EXPECT_FALSE(SafePath("/root", name, PathForm::Relative)) << name;
    }
}

TEST(Files, WriteCopyMoveListAndRemove) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteFile(folder / "b.txt", "\xEF\xBB\xBFone"));
    ASSERT_TRUE(AppendToFile(folder / "b.txt", " two"));
    ASSERT_TRUE(CopyFile(folder / "b.txt", folder / "c.txt"));
    ASSERT_TRUE(MoveFile(folder / "c.txt", folder / "a/deep/c.txt"));
    EXPECT_EQ(*ReadTextFile(folder / "a/deep/c.txt"), "one two");
    // The file holds 10 bytes: 3 of byte order mark, "one" and " two". A limit of 9 must therefore
    // fail, not cut the content short.
    EXPECT_FALSE(ReadFile(folder / "b.txt", 9));
    // /dev/zero never ends, so the limit has to hold while reading.
    EXPECT_FALSE(ReadFile("/dev/zero", 9));
    EXPECT_FALSE(ReadFile(folder / "a"));

    const auto unfinished = AtomicFile::Create(folder / "d.txt");
    EXPECT_EQ(*ListFiles(folder.Path()), Paths{folder / "b.txt"});
    EXPECT_EQ(*ListFiles(folder.Path(), ListDepth::Recursive), (Paths{folder / "a/deep/c.txt", folder / "b.txt"}));
    EXPECT_EQ(*ListFolders(folder.Path()), Paths{folder / "a"});

    EXPECT_TRUE(RemoveTree(folder / "a"));
    EXPECT_TRUE(RemoveTree(folder / "a"));
    EXPECT_FALSE(ListFiles(folder / "a"));
}

TEST(Files, AFullDiskLeavesTheOldContentAndNothingElse) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteFile(folder / "file", "old"));
    const std::string large(2 << 20, 'x');
    const FullDisk fullDisk(1 << 20);
    EXPECT_FALSE(WriteFile(folder / "file", large));
    // An append that runs out of room midway must not leave "old" with a tail of x.
    EXPECT_FALSE(AppendToFile(folder / "file", large));
    EXPECT_EQ(*ReadTextFile(folder / "file"), "old");
    EXPECT_EQ(Entries(folder.Path()), Paths{folder / "file"});
}

TEST(Files, OnlyAbandonedTemporaryFilesAreSweptAway) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteFile(folder / ".orvale-partial-left", ""));
    ASSERT_TRUE(WriteFile(folder / "finished", ""));
    auto live = AtomicFile::Create(folder / "live");

    AtomicFile::RemoveAbandoned(folder.Path());
    // Commit succeeds only if the sweep spared the file still being written; the two entries left
    // are then finished and live.
    EXPECT_TRUE(live->Commit());
    EXPECT_EQ(Entries(folder.Path()).size(), 2u);
}

TEST(KeyValueStore, OutlastsItselfAndSurvivesDamage) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteFile(folder / "settings.json", "{\"cut"));
    {
        // The inner scope destroys this store before the next one opens the file, so what is read
        // back has been saved by then.
        KeyValueStore store(folder / "settings.json");
        store.SetString("name", "山田");
        store.SetInt("count", -3);
        store.SetFloat("volume", 2);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    const KeyValueStore store(folder / "settings.json");
    EXPECT_EQ(store.GetString("name"), "山田");
    EXPECT_EQ(store.GetInt("count"), -3);
    EXPECT_EQ(store.GetFloat("volume"), 2);
    EXPECT_EQ(store.GetInt("name", 7), 7);
    EXPECT_FALSE(store.HasKey("gone"));
}

TEST(ProtectedStorage, TheFileIsPrivateAndHoldsNoClearText) {
    TemporaryFolder folder;
    // Builds a new object per call, so each step sees only what the previous one left on disk.
    const auto open = [&] { return ProtectedStorage(folder.Path(), ProtectedStorage::Backing::File); };
    ASSERT_TRUE(open().Set("password", "秘密\xFF"));
    ASSERT_TRUE(open().Set("token", "t"));
    ASSERT_TRUE(open().Remove("token"));
    EXPECT_EQ(open().Get("password"), "秘密\xFF");
    EXPECT_EQ(open().Get("token"), std::nullopt);
    for (const auto& file : Entries(folder.Path())) {
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_FALSE(Contains(*ReadTextFile(file), "password"));
    }

    // With its key spoilt the old value reads as absent, yet the next Set has to work again.
    ASSERT_TRUE(WriteFile(folder / "protected.key", "damaged"));
    EXPECT_EQ(open().Get("password"), std::nullopt);
    ASSERT_TRUE(open().Set("password", "new"));
    EXPECT_EQ(open().Get("password"), "new");
}

TEST(ProtectedStorage, FallsBackToTheFileWhenTheBusNeverAnswers) {
    TemporaryFolder folder;
    sockaddr_un address{.sun_family = AF_UNIX};
    const std::string busPath = folder / "bus";
    busPath.copy(address.sun_path, sizeof address.sun_path - 1);
    const int bus = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(bus, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Nothing here calls accept: the kernel completes the connection from the backlog, and the
    // client then waits for a reply that doesn't come.
    ASSERT_EQ(listen(bus, 4), 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + busPath).c_str(), 1);

    EXPECT_TRUE(ProtectedStorage(folder.Path()).Set("password", "p"));
    EXPECT_EQ(ProtectedStorage(folder.Path(), ProtectedStorage::Backing::File).Get("password"), "p");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    close(bus);
}

}  // namespace
}  // namespace orvale

/*
 * Feeds the parser a complete text, kComplete, whole or with one piece replaced, and a few minimal
 * texts. Good texts are compared with the fields they should yield, including values the text
 * leaves out. Bad texts must fail with a message that opens with the key at fault. The tests edit
 * kComplete by plain text replacement, so they rely on its exact spelling.
 */
#include "app/configuration.h"

#include <gmock/gmock.h>

#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "tests/support/required.h"
#include "tests/support/temporary_folder.h"

namespace orvale {
namespace {

// Each piece in the fault table below has to occur here as it is spelt there, or the replacement
// changes nothing and the text parses. The cipher key contains the word secret so that a message
// quoting it can be caught.
constexpr std::string_view kComplete = R"(environment = "dev"
role = "trainee"
edition = "qd"
[storage]
root = "inner"
cards = ["/media/card"]
[cipher]
key = "secret6789abcdef"
iv = "fedcba9876543210"
[probes]
signin = "https://example.com/a"
watchdog = "https://example.com/b"
[cloud.dev]
bucket = "lessons"
S3_Access = "http://127.0.0.1:9/object"
[room]
url = "wss://example.com/rooms"
app_id = "school"
[call]
signaling = "wss://example.com/call"
ice = []
[transfers]
floor_seconds = 5
[limits]
record_memory = 128
markers = 50
[lan]
port = 7000
discovery_address = "127.255.255.255"
unproven_per_address = 3
)";

TEST(Configuration, ReadsValuesAndFillsInDefaults) {
    const Configuration read = Required(ParseConfiguration(kComplete, "/etc/orvale"));
    EXPECT_EQ(read.environment, Configuration::Environment::Dev);
    EXPECT_EQ(read.edition, Configuration::Edition::Qd);
    // A relative root is joined to the folder given as the second argument, while the absolute
    // card path stays as written.
    EXPECT_EQ(read.storage.root, "/etc/orvale/inner");
    EXPECT_THAT(read.storage.cards, testing::ElementsAre("/media/card"));
    EXPECT_EQ(read.cloud.DEV.Url("S3_Access"), "http://127.0.0.1:9/object");
    // An address that the text does not give reads as empty and is no fault.
    EXPECT_EQ(read.cloud.DEV.Url("get_user_test"), "");
    EXPECT_EQ(read.lan.port, 7000);
    EXPECT_EQ(read.lan.discovery.port, 47777);
    EXPECT_EQ(read.lan.admission.unprovenPerAddress, 3);
    EXPECT_EQ(read.lan.admission.unprovenSlots, 16);
    EXPECT_EQ(read.storage.textLogMib, 64);
    EXPECT_EQ(read.transfers.floor.bytesPerSecond, 4096);
    EXPECT_EQ(read.transfers.floor.period, std::chrono::seconds(5));
    EXPECT_EQ(read.transfers.statusFetches, 32);
    EXPECT_EQ(read.transfers.floor.honestBytesPerSecond, 32768);
    EXPECT_EQ(read.transfers.floor.grace, std::chrono::seconds(60));
    EXPECT_EQ(read.transfers.cancelAfterSeconds, 30);
    // The text counts in MiB and the field in bytes: 128 << 20 is 134,217,728.
    EXPECT_EQ(read.limits.records.memory, std::size_t{128} << 20);
    EXPECT_EQ(read.limits.markers, 50u);
    EXPECT_EQ(read.limits.records.longestList, 20'000u);
    EXPECT_EQ(read.limits.plotFile, std::size_t{32} << 20);
}

TEST(Configuration, TheTransportFollowsTheRoleUnlessItIsGiven) {
    // The replaced piece includes its quotes, so each argument brings its own and may add a whole
    // line. The role stands before the first table header, which keeps an added transport line at
    // the top level.
    const auto transport = [](std::string_view role) {
        return Required(ParseConfiguration(ReplaceAll(kComplete, "\"trainee\"", role))).transport;
    };
    EXPECT_EQ(transport("'trainee'"), Configuration::Transport::Room);
    EXPECT_EQ(transport("'controller'"), Configuration::Transport::Lan);
    EXPECT_EQ(transport("'controller'\ntransport = 'room'"), Configuration::Transport::Room);
}

TEST(Configuration, ALanClassroomNeedsNoCloud) {
    const std::string cipher = "\n[cipher]\nkey = '0123456789abcdef'\niv = 'fedcba9876543210'";
    EXPECT_TRUE(ParseConfiguration("transport = 'lan'" + cipher));
    EXPECT_TRUE(ParseConfiguration("role = 'controller'" + cipher));
    // With neither transport nor role given, the same cipher section is not enough.
    EXPECT_FALSE(ParseConfiguration(cipher));
}

TEST(Configuration, AFaultIsOneLineThatNamesTheKeyAndNoSecret) {
    // Each row damages one thing and gives the key that the message must open with. Turning "dev"
    // into "prod" leaves [cloud.dev] in place, so it is the bucket of cloud.prod that is missed.
    // 70000 is above 65535, the highest port, and 17 is one more than the 16 slots that the first
    // test reads as the default.
    const struct {
        const char* piece;
        const char* replacement;
        const char* key;
    } cases[] = {
        {"role =", "colour =", "colour"},
        {"[lan]", "[wan]", "wan"},
        {"S3_Access", "s3_access", "cloud.dev.s3_access"},
        {"\"trainee\"", "\"teacher\"", "role"},
        {"\"dev\"", "\"prod\"", "cloud.prod.bucket"},
        {"iv =", "# iv =", "cipher.iv"},
        {"abcdef\"", "abcde\"", "cipher.key"},
        {"abcdef\"", "abcdef", "cipher.key"},
        {"app_id =", "# app_id =", "room.app_id"},
        {"signin =", "# signin =", "probes.signin"},
        {"https://example.com/b", "file:///etc/passwd", "probes.watchdog"},
        {"127.0.0.1:9", "example.com", "cloud.dev.S3_Access"},
        {"127.0.0.1:9", "127.0.0.1:9@example.com", "cloud.dev.S3_Access"},
        {"wss://example.com/rooms", "ws://example.com/rooms", "room.url"},
        {"ice = []", "ice = [1]", "call.ice"},
        {"ice = []", "ice = ['stun:a', 'stun:b', 'stun:c']", "call.ice"},
        {"7000", "70000", "lan.port"},
        {"unproven_per_address = 3", "unproven_per_address = 17", "lan.unproven_per_address"},
        {"7000", "\"7000\"", "lan.port"},
        {"7000", "", "lan.port"},
        {"127.255.255.255", "everyone", "lan.discovery_address"},
        {"floor_seconds = 5", "floor_seconds = 61", "transfers.floor_seconds"},
        {"floor_seconds = 5", "floor = 0", "transfers.floor"},
        {"floor_seconds = 5", "status_fetches = 0", "transfers.status_fetches"},
        {"markers = 50", "text = 10", "limits.text"},
        {"record_memory = 128", "record_memory = 2048", "limits.record_memory"},
        {"floor_seconds = 5", "honest_rate = 0", "transfers.honest_rate"},
        {"floor_seconds = 5", "cancel_after = 0", "transfers.cancel_after"},
    };
    for (const auto& [piece, replacement, key] : cases) {
        SCOPED_TRACE(fmt::format("{} -> {}", piece, replacement));
        const Result<Configuration> read = ParseConfiguration(ReplaceAll(kComplete, piece, replacement));
        // Ends the test on a text that parsed, since there is then no failure to take a message
        // from.
        ASSERT_FALSE(read);
        EXPECT_THAT(read.Failure().message, testing::StartsWith(std::string(key) + ":"));
        EXPECT_FALSE(Contains(read.Failure().message, "\n") || Contains(read.Failure().message, "secret"));
    }
}

}  // namespace
}  // namespace orvale

// The attacks of one address on orvale-rooms: making rooms, holding sockets, reconnecting, and naming itself another
// through a forwarded header. The class connects from 127.0.0.1 and the stranger from another loopback address.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <deque>
#include <tuple>

#include "platform/rooms/flow_limits.h"
#include "platform/rooms/room_protocol.h"
#include "room_server/source_address.h"
#include "tests/support/pump.h"
#include "tests/support/room_flooder.h"
#include "tests/support/rooms_program.h"
#include "tests/support/stranger_socket.h"

namespace orvale {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kStranger = "127.0.0.2";

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One key for all the stranger's sockets: those that name the same room then meet in it, as room0
// and crowd rely on.
const AccountKey& ThrowAwayKey() {
    static const AccountKey key = AccountKey::Derive("stranger", "throw-away");
    return key;
}

bool EnterOwnRoom(StrangerSocket& socket, const std::string& name) {
    return EnterRoom(socket, ThrowAwayKey(), name).has_value();
}

// A member of the class's account, from 127.0.0.1.
class ClassMember {
public:
    // Both callbacks capture this, so a member must not be moved or copied once built; a deque
    // that grows at its end leaves it in place. Because onReady does the joining, a later Connect
    // enters the room again.
    ClassMember(const MainQueue& queue, const RoomsProgram& program) : queue(queue), client(queue) {
        settings = {.socket = {.url = program.RoomsUrl()},
                    .appId = LocalRoomServer::kAppId,
                    .appVersion = "1.0",
                    .key = ClassAccount::Key()};
        client.onReady.Subscribe([this] { client.JoinOrCreateRoom("class"); });
        client.onDisconnected.Subscribe([this](const Closure& closure) { ending = closure; });
    }

    // Returns how many seconds it took to be in the class's room, or a large number when it never was.
    double EnterClass() {
        const Clock::time_point start = Clock::now();
        client.Connect(settings);
        return PumpUntil(
                   queue, [&] { return client.InRoom(); }, 10s)
                   ? SecondsSince(start)
                   : 1e9;
    }

    MainQueue queue;
    RoomServiceSettings settings;
    RoomClient client;
    std::optional<Closure> ending;
};

// Small limits, so that a stranger reaches each of them within a second.
class CrowdingTest : public testing::Test {
protected:
    // The limits are spaced so that one can be reached without another: 3 rooms or 4 waiting
    // sockets fit under the 8 connections, and a socket in a room does not count as waiting.
    // Deadlines of 1 and 2 seconds let the two closings be told apart by time.
    RoomsProgram program{{"--max-connections-per-address", "8", "--max-waiting-per-address", "4",
                          "--max-rooms-per-address", "3", "--hello-deadline", "1", "--join-deadline", "2"}};
    MainQueue queue;
    // A deque, since Open hands out references that must stay valid after later calls. The sockets
    // are kept until the test ends, so the server goes on counting those it has not closed.
    std::deque<StrangerSocket> held;

    StrangerSocket& Open(const char* source = kStranger) { return held.emplace_back(source, program.Port()); }
};

TEST_F(CrowdingTest, AnAddressThatMakesRoomsUntilRefusedLeavesTheAccountItsRoom) {
    for (int room = 0; room < 3; ++room) {
        StrangerSocket& squatter = Open();
        ASSERT_TRUE(squatter.Upgrade());
        ASSERT_TRUE(EnterOwnRoom(squatter, "room" + std::to_string(room)));
    }
    StrangerSocket& refused = Open();
    ASSERT_TRUE(refused.Upgrade());
    EXPECT_FALSE(EnterOwnRoom(refused, "one more"));
    EXPECT_EQ(refused.AwaitClose(), "this address has made all the rooms it may");
    // Joining a room that the address made is no new room.
    StrangerSocket& joiner = Open();
    ASSERT_TRUE(joiner.Upgrade());
    EXPECT_TRUE(EnterOwnRoom(joiner, "room0"));

    ClassMember trainer(queue, program);
    EXPECT_LT(trainer.EnterClass(), 2);
    EXPECT_TRUE(trainer.client.IsMaster());
    ClassMember trainee(queue, program);
    EXPECT_LT(trainee.EnterClass(), 2);
    EXPECT_EQ(trainee.client.Players().size(), 2u);
}

TEST_F(CrowdingTest, IdleSocketsAreClosedAtTheirDeadlinesAndHoldBackOnlyTheirAddress) {
    const Clock::time_point start = Clock::now();
    // The four sockets stop at successive stages: no upgrade, no hello, a hello but no join, and
    // the lobby. Each still counts as waiting, even the one that has not upgraded.
    StrangerSocket& silent = Open();
    StrangerSocket& mute = Open();
    ASSERT_TRUE(mute.Upgrade());
    StrangerSocket& idler = Open();
    ASSERT_TRUE(idler.Upgrade());
    GreetRooms(idler);
    StrangerSocket& lounger = Open();
    ASSERT_TRUE(lounger.Upgrade());
    GreetRooms(lounger);
    lounger.SendBinary(EncodeFrame({RoomOperation::JoinLobby}));
    ASSERT_TRUE(AwaitRoomFrame(lounger, RoomOperation::JoinedLobby));

    // Four wait, which is all that the address may hold in no room.
    EXPECT_FALSE(Open().Upgrade());
    ClassMember member(queue, program);
    EXPECT_LT(member.EnterClass(), 2);

    EXPECT_EQ(mute.AwaitClose(), "it said no hello in time");
    // The silent socket never became a WebSocket, so it is dropped without a close reason to read.
    EXPECT_EQ(silent.AwaitClose(), "");
    EXPECT_GT(SecondsSince(start), 0.9);
    EXPECT_EQ(idler.AwaitClose(), "it joined nothing in time");
    EXPECT_GT(SecondsSince(start), 1.9);
    // The lobby counts as having joined: this wait runs to at least 3.4 seconds from the start,
    // well past the join deadline, and the lounger is still connected.
    EXPECT_EQ(lounger.AwaitClose(1500ms), std::nullopt);
    EXPECT_TRUE(Open().Upgrade());
}

TEST_F(CrowdingTest, AnAddressAtItsCapLeavesTheServiceToEveryoneElse) {
    // All eight enter the same room, which avoids both the cap of 4 waiting and that of 3 rooms;
    // the ninth can only meet the connection cap.
    for (int i = 0; i < 8; ++i) {
        StrangerSocket& crowd = Open();
        ASSERT_TRUE(crowd.Upgrade());
        ASSERT_TRUE(EnterOwnRoom(crowd, "crowd"));
    }
    EXPECT_FALSE(Open().Upgrade());
    ClassMember member(queue, program);
    EXPECT_LT(member.EnterClass(), 2);
}

TEST(Crowding, AnAddressThatConnectsFasterThanItsRateIsRefused) {
    const RoomsProgram program({"--connect-burst", "20", "--connects-per-second", "5"});
    const Clock::time_point start = Clock::now();
    int opened = 0;
    // Each socket is a temporary that closes before the next opens, so the rate is tested and not
    // the number held at once. The result of Upgrade adds 0 or 1.
    for (int i = 0; i < 40; ++i) opened += StrangerSocket(kStranger, program.Port()).Upgrade();
    EXPECT_GE(opened, 20);
    // Had the loop taken 0.4 seconds, at most 20 + 2 + 1 = 23 could have opened; the last 1 is
    // slack.
    EXPECT_LE(opened, 20 + 5 * SecondsSince(start) + 1);

    MainQueue queue;
    ClassMember member(queue, program);
    EXPECT_LT(member.EnterClass(), 2);
}

// Each address may hold two connections, so the third that a header names is refused: that shows whom it counted.
TEST(Crowding, AForwardedAddressCountsOnlyFromATrustedProxyAndOnlyFromItsOneHeader) {
    // Starts a fresh server for each list and holds its sockets until the list is done, so counts
    // build up from row to row and the order of the rows matters.
    const auto opensAll = [](const std::vector<std::string>& options,
                             const std::vector<std::pair<std::string, bool>>& proxied) {
        std::vector<std::string> words{"--trusted-proxy", "127.0.0.5", "--max-connections-per-address", "2"};
        words.insert(words.end(), options.begin(), options.end());
        const RoomsProgram program(words);
        std::deque<StrangerSocket> held;
        for (const auto& [header, admitted] : proxied) {
            EXPECT_EQ(held.emplace_back("127.0.0.5", program.Port()).Upgrade("/rooms", header + "\r\n"), admitted)
                << header;
        }
    };
    opensAll({}, {
                     {"X-Forwarded-For: 198.51.100.1", true},
                     {"X-Forwarded-For: 198.51.100.1", true},
                     {"X-Forwarded-For: 198.51.100.1", false},
                     {"X-Forwarded-For: 198.51.100.2", true},
                     {"X-Forwarded-For: 10.9.9.9, 198.51.100.2", true},
                     {"X-Forwarded-For: 198.51.100.2", false},
                     // The client's own Forwarded header names another address each time, and is not read.
                     {"X-Forwarded-For: 198.51.100.3\r\nForwarded: for=192.0.2.50", true},
                     {"X-Forwarded-For: 198.51.100.3\r\nForwarded: for=192.0.2.51", true},
                     {"X-Forwarded-For: 198.51.100.3\r\nForwarded: for=192.0.2.52", false},
                 });
    // The first three rows name different IPv6 addresses in 2001:db8::/64, so the third is one too
    // many; the port and the earlier element change nothing. In the last three only
    // X-Forwarded-For varies, which is not the header chosen, so all count for 192.0.2.60.
    opensAll({"--forwarded-header", "forwarded"},
             {
                 {R"(Forwarded: for="[2001:db8::1]:4711";proto=https)", true},
                 {R"(Forwarded: for="[2001:db8::2]")", true},
                 {"Forwarded: for=192.0.2.1, for=\"[2001:db8::3]\"", false},
                 {"Forwarded: for=192.0.2.60\r\nX-Forwarded-For: 203.0.113.1", true},
                 {"Forwarded: for=192.0.2.60\r\nX-Forwarded-For: 203.0.113.2", true},
                 {"Forwarded: for=192.0.2.60\r\nX-Forwarded-For: 203.0.113.3", false},
             });

    // From anybody else the header is ignored, and the peer is counted.
    const RoomsProgram program({"--trusted-proxy", "127.0.0.5", "--max-connections-per-address", "2"});
    std::deque<StrangerSocket> held;
    for (const auto& [forwarded, admitted] :
         {std::pair{"198.51.100.1", true}, {"198.51.100.2", true}, {"198.51.100.3", false}}) {
        const std::string header = fmt::format("X-Forwarded-For: {}\r\n", forwarded);
        EXPECT_EQ(held.emplace_back("127.0.0.3", program.Port()).Upgrade("/rooms", header), admitted) << forwarded;
    }
}

TEST(SourceAddress, CountsIpv6ByItsSubscriberPrefixAndKnowsTrustedProxiesByTheirExactAddress) {
    // Ports, blanks and the IPv4-mapped form are stripped. For IPv6 only the first four groups
    // remain: 2001:db8:1:2:3::4 stands for 2001:db8:1:2:3:0:0:4 and is counted as
    // 2001:db8:1:2::/64, so changing the lower half gains no new count.
    const std::vector<std::pair<std::string_view, std::optional<std::string>>> addresses = {
        {"192.0.2.1", "192.0.2.1"},
        {" 192.0.2.1:443 ", "192.0.2.1"},
        {"::ffff:192.0.2.1", "192.0.2.1"},
        {"[2001:db8:1:2:3::4]:5", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:3::4", "2001:db8:1:2::/64"},
        {"unknown", std::nullopt},
        {"_hidden", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, counted] : addresses) EXPECT_EQ(CountedAddress(text), counted) << text;
    // The full address is kept but rewritten in its shortest form, so that different spellings
    // match the same entry in the proxy set. Of two equally long runs of zeros the first is
    // shortened.
    EXPECT_EQ(ExactAddress("[2001:db8:0:0:1:0:0:4]:5"), "2001:db8::1:0:0:4");
    EXPECT_EQ(ExactAddress("::ffff:192.0.2.1"), "192.0.2.1");
    EXPECT_EQ(ExactAddress("proxy"), std::nullopt);

    using enum ForwardedHeader;
    const std::set<std::string, std::less<>> proxies{"10.0.0.1", "2001:db8::1"};
    const std::vector<std::tuple<std::string_view, ForwardedHeader, std::optional<std::string>>> headers = {
        {"192.0.2.9, 192.0.2.1, 10.0.0.1", XForwardedFor, "192.0.2.1"},
        {"for=192.0.2.7;by=10.0.0.1", Forwarded, "192.0.2.7"},
        {"10.0.0.1", XForwardedFor, std::nullopt},
        {"garbage", XForwardedFor, std::nullopt},
        // A client in the proxy's /64 is no proxy.
        {"2001:db8::2, 2001:db8::1", XForwardedFor, "2001:db8::/64"},
        {R"(for="[2001:db8::2]:80", for="[2001:db8::1]")", Forwarded, "2001:db8::/64"},
        {"for=192.0.2.7", XForwardedFor, std::nullopt},
        {"192.0.2.7", Forwarded, std::nullopt},
    };
    for (const auto& [header, kind, client] : headers)
        EXPECT_EQ(ForwardedClient(header, kind, proxies), client) << header;
}

TEST_F(CrowdingTest, LeavingARoomWaitsAgainUnderTheIdleCap) {
    StrangerSocket& seated = Open();
    ASSERT_TRUE(seated.Upgrade());
    ASSERT_TRUE(EnterOwnRoom(seated, "seat"));
    // Four waiting sockets fill the cap while the seated one is exempt. This and the leaving have
    // to happen within the 2-second join deadline, or the first of them would be closed and free a
    // place.
    for (int waiting = 0; waiting < 4; ++waiting) {
        StrangerSocket& greeted = Open();
        ASSERT_TRUE(greeted.Upgrade());
        GreetRooms(greeted);
    }
    seated.SendBinary(EncodeFrame({RoomOperation::LeaveRoom}));
    EXPECT_EQ(seated.AwaitClose(), "the address holds all the idle connections it may");
}

// The address's budget is a tenth of what its two members send: the sender is held back, not closed.
TEST(Crowding, AnAddressPastItsSharedBudgetIsPausedAndResumes) {
    // Ten events of 10,000 bytes are 100,000. The burst covers 30,000 and the other 70,000 need
    // about 2.3 seconds at this rate, so the bound of 1.5 below leaves a margin and still fails if
    // nothing is held back.
    const RoomsProgram program({"--address-bytes-per-second", "30000", "--address-burst-bytes", "30000"});
    MainQueue queue;
    ClassMember sender(queue, program);
    ClassMember receiver(queue, program);
    ASSERT_LT(sender.EnterClass(), 5);
    ASSERT_LT(receiver.EnterClass(), 5);
    const std::int64_t before = receiver.client.Traffic().in.messages;
    constexpr int kEvents = 10;
    RoomTable picture;
    picture.SetBytes("bytes", Bytes(10 * 1000));
    const Clock::time_point start = Clock::now();
    for (int event = 0; event < kEvents; ++event) ASSERT_TRUE(sender.client.SendToOthers(57, picture));
    ASSERT_TRUE(PumpUntil(
        queue, [&] { return receiver.client.Traffic().in.messages >= before + kEvents; }, 10s));
    // 100 kB against a burst of 30 kB at 30 kB a second.
    EXPECT_GT(SecondsSince(start), 1.5);
    EXPECT_TRUE(sender.client.InRoom());
    // A disconnection followed by a return to the room would still show in ending, while InRoom
    // alone would miss it.
    EXPECT_FALSE(sender.ending.has_value());
}

// orvale-rooms as it ships.
class DefaultRoomsTest : public testing::Test {
protected:
    RoomsProgram program;
    MainQueue queue;
};

TEST_F(DefaultRoomsTest, ReconnectingDoesNotRefillTheBudget) {
    ClassMember receiver(queue, program);
    ASSERT_LT(receiver.EnterClass(), 10);
    constexpr int kSockets = 4;
    const ReconnectFlood flood = FloodByReconnecting(queue, receiver.client, receiver.settings, "class", kSockets, 3s);
    // More connections than sockets means that at least one did reconnect, and relayed bytes above
    // zero that traffic got through; without both, the bound on the budget could pass with nothing
    // tested.
    EXPECT_GT(flood.connections, kSockets);
    EXPECT_GT(flood.relayedBytes, 0);
    EXPECT_LT(flood.OverBudget(kSockets), 1.5) << flood.connections << " connections in " << flood.seconds << " s";
}

TEST_F(DefaultRoomsTest, AClassOfFiftyBehindOneAddressMeetsNoLimitEvenRejoiningAtOnce) {
    std::deque<ClassMember> members;
    for (int i = 0; i <= kMaxRoomPlayers - 1; ++i) members.emplace_back(queue, program);
    for (int round = 0; round < 2; ++round) {
        std::deque<StrangerSocket> calls;
        for (ClassMember& member : members) {
            member.client.Connect(member.settings);
            calls.emplace_back("127.0.0.1", program.Port());
        }
        for (StrangerSocket& call : calls) EXPECT_TRUE(call.Upgrade("/call"));
        ASSERT_TRUE(PumpUntil(queue, [&] {
            return std::ranges::all_of(members, [](const ClassMember& member) {
                return member.client.InRoom() && member.client.Players().size() == kMaxRoomPlayers;
            });
        }));
        RoomTable picture;
        picture.SetBytes("bytes", Bytes(8 * 1024));
        for (ClassMember& member : members) member.client.SendToOthers(57, picture);
        ASSERT_TRUE(PumpUntil(queue, [&] {
            return std::ranges::all_of(members, [](const ClassMember& member) {
                return member.client.Traffic().in.messages >= kMaxRoomPlayers - 1;
            });
        }));
        // The blip: everybody drops at once, and comes back at once.
        for (ClassMember& member : members) member.client.Disconnect();
        // The next round calls Connect on the same clients, so all must have finished
        // disconnecting.
        ASSERT_TRUE(PumpUntil(queue, [&] {
            return std::ranges::all_of(members, [](const ClassMember& member) {
                return member.client.State() == RoomClientState::Disconnected;
            });
        }));
        // The cause must be the test's own Disconnect; a member closed for some limit would not
        // end with Requested.
        for (const ClassMember& member : members) EXPECT_EQ(member.ending->cause, CloseCause::Requested);
    }
}

}  // namespace
}  // namespace orvale

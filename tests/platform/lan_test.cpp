#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "platform/crypto/random.h"
#include "platform/lan/enet_link.h"
#include "platform/lan/lan_client.h"
#include "platform/lan/lan_discovery.h"
#include "platform/lan/lan_handshake.h"
#include "platform/lan/lan_server.h"
#include "runtime/core/log.h"
#include "tests/support/class_account.h"
#include "tests/support/free_port.h"
#include "tests/support/lan_flooder.h"
#include "tests/support/lan_intruder.h"
#include "tests/support/lan_strangers.h"
#include "tests/support/pump.h"

namespace orvale {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::uint16_t kTextType = 73;

PayloadWriter TextPayload(std::string_view text) {
    PayloadWriter payload;
    payload.WriteString(text);
    return payload;
}

TEST(LanPayload, PackedIntegersTakeTheirWireFormAtEveryBoundary) {
    const std::vector<std::pair<std::uint32_t, Bytes>> cases = {
        {0, {0}},
        {240, {240}},
        {241, {241, 1}},
        {2287, {248, 255}},
        {2288, {249, 0, 0}},
        {67823, {249, 255, 255}},
        {67824, {250, 0xF0, 0x08, 0x01}},
        {16777215, {250, 255, 255, 255}},
        {16777216, {251, 0, 0, 0, 1}},
        {0xFFFFFFFF, {251, 255, 255, 255, 255}},
    };
    for (const auto& [value, wire] : cases) {
        PayloadWriter writer;
        writer.WritePacked(value);
        EXPECT_EQ(writer.Data(), wire) << value;
        EXPECT_EQ(PayloadReader(wire).ReadPacked(), value);
        PayloadReader truncated(ByteView(wire).first(wire.size() - 1));
        EXPECT_EQ(truncated.ReadPacked(), 0u);
        EXPECT_FALSE(truncated.Ok());
    }
}

TEST(LanPayload, SizedValuesKeepToTheirLimits) {
    EXPECT_THAT(TextPayload("あ").Data(), ElementsAre(3, 0, 0xE3, 0x81, 0x82));
    EXPECT_TRUE(TextPayload(std::string(32767, 'a')).Ok());
    EXPECT_FALSE(TextPayload(std::string(32768, 'a')).Ok());

    PayloadWriter writer;
    writer.WriteBytes(Bytes(65535));
    EXPECT_TRUE(writer.Ok());
    writer.WriteBytes(Bytes(65536));
    EXPECT_FALSE(writer.Ok());
    EXPECT_EQ(writer.Data().size(), 65537u);

    for (const Bytes& malformed : {writer.Data(), Bytes{5, 0, 'a'}, Bytes{5}}) {
        PayloadReader reader(malformed);
        EXPECT_EQ(reader.ReadString(), "");
        EXPECT_FALSE(reader.Ok());
    }
}

// An endpoint that writes down what it is told.
template <class Endpoint>
struct Recording : Endpoint {
    explicit Recording(const MainQueue& queue, const AccountKey& key = ClassAccount::Key()) : Endpoint(queue) {
        this->SetKey(key);
        this->onConnected.Subscribe(
            [this](const LanConnection& made) { told.push_back(fmt::format("+{} {}", made.id, made.address)); });
        this->onDisconnected.Subscribe(
            [this](const LanConnection& lost) { told.push_back(fmt::format("-{}", lost.id)); });
        if constexpr (requires { this->onRefused; }) {
            this->onRefused.Subscribe([this](const LanConnection&, const std::string& reason) {
                told.emplace_back("refused");
                reasons.push_back(reason);
            });
        }
        if constexpr (requires { this->onTurnedAway; }) {
            this->onTurnedAway.Subscribe(
                [this](const std::string&, const std::string& reason) { reasons.push_back(reason); });
        }
        this->RegisterHandler(kTextType, [this](const LanMessage& message) {
            told.push_back(fmt::format("{}: {}", message.connection.id, PayloadReader(message.payload).ReadString()));
        });
    }

    std::vector<std::string> told;
    // Of refusals, on either end.
    std::vector<std::string> reasons;
};

class LanTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Listen(0, "127.0.0.1")); }

    Recording<LanClient>& Connect() {
        auto& client = clients.emplace_back(queue);
        client.Connect("::ffff:127.0.0.1", server.Port());
        EXPECT_THAT(Next(client, 1), ElementsAre("+1 ::ffff:127.0.0.1"));
        return client;
    }

    std::vector<std::string> Next(auto& endpoint, std::size_t count) {
        EXPECT_TRUE(PumpUntil(queue, [&] { return endpoint.told.size() >= count; }));
        return std::exchange(endpoint.told, {});
    }

    // While that many addresses of strangers are at it.
    void ExpectATraineeGetsInAtOnce(int addresses) {
        auto& trainee = clients.emplace_back(queue);
        const auto started = std::chrono::steady_clock::now();
        trainee.Connect("127.0.0.1", server.Port());
        EXPECT_TRUE(PumpUntil(queue, [&] { return trainee.IsConnected(); })) << addresses;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << addresses;
    }

    MainQueue queue;
    Recording<LanServer> server{queue};
    std::deque<Recording<LanClient>> clients;
};

TEST_F(LanTest, HostTalksToTraineesAndToItsOwnClient) {
    Recording<LanClient> own(queue);
    own.ConnectInProcess(server);
    EXPECT_FALSE(own.IsConnected());
    auto& trainee = Connect();
    EXPECT_THAT(Next(server, 2), ElementsAre("+0 localClient", "+1 ::ffff:127.0.0.1"));

    EXPECT_TRUE(server.SendToAll(kTextType, TextPayload("all")));
    EXPECT_TRUE(server.Send(0, kTextType, TextPayload("own")));
    EXPECT_TRUE(server.Send(1, kTextType, TextPayload("one")));
    EXPECT_FALSE(server.Send(2, kTextType, TextPayload("nobody")));
    EXPECT_THAT(Next(trainee, 2), ElementsAre("1: all", "1: one"));
    EXPECT_THAT(Next(own, 2), ElementsAre("+0 localClient", "0: own"));

    own.Send(kTextType, TextPayload("self"));
    own.Stop();
    trainee.Send(kTextType, TextPayload("last words"));
    trainee.Stop();
    EXPECT_THAT(Next(server, 4), ElementsAre("0: self", "-0", "1: last words", "-1"));
    EXPECT_THAT(own.told, IsEmpty());
    EXPECT_THAT(trainee.told, IsEmpty());
}

TEST_F(LanTest, FullChunksCrossEveryChannel) {
    auto& trainee = Connect();
    PayloadWriter chunk;
    Bytes bytes(60000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = i % 251;
    chunk.WriteBytes(bytes);
    int arrived = 0;
    server.RegisterHandler(57, [&](const LanMessage& message) { arrived += message.payload == chunk.Data(); });
    for (int channel = 0; channel < kLanChannels; ++channel) {
        EXPECT_TRUE(trainee.Send(57, chunk, channel));
        EXPECT_TRUE(PumpUntil(queue, [&] { return arrived == channel + 1; })) << channel;
    }
    EXPECT_FALSE(trainee.Send(57, chunk, kLanChannels));
    EXPECT_FALSE(trainee.Send(kTextType, TextPayload(std::string(32768, 'a'))));
}

TEST_F(LanTest, IdsAreNotReusedAfterADisconnectOrARestart) {
    auto& trainee = Connect();
    Next(server, 1);
    server.Disconnect(1);
    EXPECT_THAT(Next(trainee, 1), ElementsAre("-1"));
    EXPECT_FALSE(trainee.IsActive());

    const std::uint16_t port = server.Port();
    trainee.Connect("127.0.0.1", port);
    EXPECT_THAT(Next(server, 2), ElementsAre("-1", "+2 ::ffff:127.0.0.1"));
    server.SendToAll(kTextType, TextPayload("quit"));
    server.Stop();
    EXPECT_THAT(Next(trainee, 3), ElementsAre("+2 ::ffff:127.0.0.1", "2: quit", "-2"));

    ASSERT_TRUE(server.Listen(port, "127.0.0.1"));
    trainee.Connect("127.0.0.1", port);
    EXPECT_THAT(Next(server, 1), ElementsAre("+3 ::ffff:127.0.0.1"));
}

// A host that was never reached never proved the key either.
TEST_F(LanTest, AFailedConnectIsRefused) {
    const std::uint16_t port = server.Port();
    server.Stop();
    Recording<LanClient> client(queue);
    for (const char* address : {"no address", "127.0.0.1"}) {
        client.Connect(address, port);
        EXPECT_TRUE(client.IsActive());
        EXPECT_THAT(Next(client, 1), ElementsAre("refused"));
        EXPECT_FALSE(client.IsActive());
    }
}

TEST_F(LanTest, MalformedAndReservedPacketsAreDropped) {
    EXPECT_FALSE(server.RegisterHandler(31, [](const LanMessage&) { ADD_FAILURE(); }));
    const auto raw = *EnetLink::Connect(queue, ClassAccount::Key(), "127.0.0.1", server.Port(), 1);
    // Until its own end has taken the host's proof, a link sends nothing.
    bool proven = false;
    raw->onConnected.Subscribe([&](const LanConnection&) { proven = true; });
    ASSERT_TRUE(PumpUntil(queue, [&] { return proven; }));
    Next(server, 1);
    for (const Bytes& packet : {Bytes{}, Bytes{73}, Bytes{31, 0}, Bytes{200, 200, 1}, Bytes{73, 0, 2, 0, 'o', 'k'}}) {
        raw->Send(1, std::make_shared<Bytes>(packet), kReliableChannel);
    }
    EXPECT_THAT(Next(server, 1), ElementsAre("1: ok"));
}

// The log's lines, from any thread.
class LogLines {
public:
    bool Has(std::string_view piece) {
        const std::lock_guard lock(mutex);
        return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(piece) != line.npos; });
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
    Log::Tap tap{[this](Log::Level, std::string_view line) {
        const std::lock_guard lock(mutex);
        lines.emplace_back(line);
    }};
};

TEST_F(LanTest, AFlooderIsDroppedWithItsReasonWhileTheTraineesGoOn) {
    auto& trainee = Connect();
    Next(server, 1);
    LogLines log;
    server.RegisterHandler(57, [](const LanMessage&) {});
    ASSERT_TRUE(FloodLanHost(queue, "127.0.0.1", server.Port()));
    EXPECT_THAT(Next(server, 2), ElementsAre("+2 ::ffff:127.0.0.1", "-2"));
    EXPECT_TRUE(log.Has("Dropping the LAN connection to ::ffff:127.0.0.1: it sends more bytes a second"));

    trainee.Send(kTextType, TextPayload("still here"));
    server.Send(1, kTextType, TextPayload("welcome"));
    EXPECT_THAT(Next(server, 1), ElementsAre("1: still here"));
    EXPECT_THAT(Next(trainee, 1), ElementsAre("1: welcome"));
}

using Role = LanHandshake::Role;
using Verdict = LanHandshake::Verdict;

const LanChannel kLoopback{.host = 0x0100007F, .trainee = 0x0100007F};

// One end of a handshake, as the host or a trainee runs it, with what it said and how it ended.
struct HandshakeEnd {
    HandshakeEnd(Role role, const AccountKey& key, LanChannel channel) : handshake(role, key, channel) {
        verdict = handshake.Open(said);
    }

    // Takes the other end's last words, and says its own.
    HandshakeEnd& Hear(const Bytes& packet) {
        said.clear();
        verdict = handshake.Take(packet, said);
        return *this;
    }

    LanHandshake handshake;
    Bytes said;
    Verdict verdict;
};

std::uint16_t TypeOf(const Bytes& packet) {
    return packet.size() < 2 ? 0 : packet[0] | packet[1] << 8;
}

Bytes Packet(std::uint16_t type, const Bytes& body) {
    Bytes packet = {static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(type >> 8)};
    packet.insert(packet.end(), body.begin(), body.end());
    return packet;
}

// Each end agrees only with one that holds the same key and sees the same two addresses; the trainee, which checks
// first, gives one that fails no confirmation of its own, and nothing else.
TEST(LanHandshake, BindsTheKeyAndBothAddresses) {
    const AccountKey wrong = AccountKey::Derive(ClassAccount::kUser, "a guess");
    struct Case {
        std::string name;
        const AccountKey& hostKey;
        LanChannel hostSees;
        LanChannel traineeSees;
    };
    const std::vector<Case> cases = {
        {"the same key and addresses", ClassAccount::Key(), kLoopback, kLoopback},
        {"another key", wrong, kLoopback, kLoopback},
        {"a relay towards the trainee", ClassAccount::Key(), kLoopback, {.host = 0x0200007F, .trainee = 0x0100007F}},
        {"a relay towards the host", ClassAccount::Key(), {.host = 0x0100007F, .trainee = 0x0300007F}, kLoopback},
    };
    for (const Case& test : cases) {
        HandshakeEnd host(Role::Host, test.hostKey, test.hostSees);
        HandshakeEnd trainee(Role::Trainee, ClassAccount::Key(), test.traineeSees);
        EXPECT_TRUE(trainee.said.empty()) << test.name;
        EXPECT_EQ(TypeOf(host.said), LanHandshake::kHostNonce) << test.name;
        trainee.Hear(host.said);
        ASSERT_EQ(TypeOf(trainee.said), LanHandshake::kTraineeShare) << test.name;
        EXPECT_EQ(trainee.said.size(), 2 + 64u) << test.name;
        host.Hear(trainee.said);
        ASSERT_EQ(TypeOf(host.said), LanHandshake::kHostShare) << test.name;
        trainee.Hear(host.said);
        if (test.name == cases.front().name) {
            EXPECT_EQ(trainee.verdict, Verdict::Proven);
            ASSERT_EQ(TypeOf(trainee.said), LanHandshake::kTraineeConfirmation);
            EXPECT_EQ(host.Hear(trainee.said).verdict, Verdict::Proven);
            continue;
        }
        EXPECT_EQ(trainee.verdict, Verdict::Failed) << test.name;
        EXPECT_EQ(trainee.handshake.Failure(), "the host did not prove the classroom key") << test.name;
        EXPECT_TRUE(trainee.said.empty()) << test.name;
    }
}

// An eavesdropper holds a whole exchange, and the key itself would not make it verify again: each end's
// confirmation rests on a scalar that never left it.
TEST(LanHandshake, ARecordedExchangeVerifiesUnderTheRightKeyNowhere) {
    const RecordedLanExchange recorded;
    HandshakeEnd host(Role::Host, ClassAccount::Key(), kLoopback);
    host.Hear(recorded.traineeShare);
    EXPECT_EQ(TypeOf(host.said), LanHandshake::kHostShare);
    EXPECT_NE(host.said, recorded.hostShare);
    EXPECT_EQ(host.Hear(recorded.traineeConfirmation).verdict, Verdict::Failed);
    EXPECT_EQ(host.handshake.Failure(), "the client did not prove the classroom key");

    HandshakeEnd trainee(Role::Trainee, ClassAccount::Key(), kLoopback);
    trainee.Hear(recorded.hostNonce);
    EXPECT_NE(trainee.said, recorded.traineeShare);
    EXPECT_EQ(trainee.Hear(recorded.hostShare).verdict, Verdict::Failed);
    EXPECT_EQ(trainee.handshake.Failure(), "the host did not prove the classroom key");
    EXPECT_TRUE(trainee.said.empty());
}

// Whatever comes out of turn, short, long, or as a share that is no element of the group (or its identity, which
// would make the session key public) ends the handshake; only what may overtake it on another channel is let be.
TEST(LanHandshake, RefusesWhatBreaksIt) {
    const Bytes nonce(32, 7);
    const Bytes identity(32, 0);
    const Bytes notAPoint(32, 0xFF);
    const auto joined = [](const Bytes& first, const Bytes& second) {
        Bytes both = first;
        both.insert(both.end(), second.begin(), second.end());
        return both;
    };
    const Bytes share = RecordedLanExchange().traineeShare;
    struct Case {
        Role role;
        std::vector<Bytes> packets;
        Verdict verdict;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {Role::Host, {Bytes{}}, Verdict::Failed, "the client spoke before it proved the classroom key"},
        {Role::Host, {Packet(kTextType, {})}, Verdict::Failed, "the client spoke before it proved the classroom key"},
        {Role::Host,
         {Packet(2, joined(nonce, nonce))},
         Verdict::Failed,
         "the client speaks an older version of the LAN handshake"},
        {Role::Host, {Packet(4, nonce)}, Verdict::Failed, "the client broke the handshake"},
        {Role::Host, {Packet(4, joined(share, {0}))}, Verdict::Failed, "the client broke the handshake"},
        {Role::Host, {Packet(4, joined(nonce, identity))}, Verdict::Failed, "the client broke the handshake"},
        {Role::Host, {Packet(4, joined(nonce, notAPoint))}, Verdict::Failed, "the client broke the handshake"},
        {Role::Host, {Packet(6, nonce)}, Verdict::Failed, "the client broke the handshake"},
        {Role::Host, {share, Packet(kTextType, {})}, Verdict::Going, ""},
        {Role::Host, {share, share}, Verdict::Failed, "the client broke the handshake"},
        {Role::Host, {share, Packet(6, joined(nonce, {0}))}, Verdict::Failed, "the client broke the handshake"},
        {Role::Trainee, {Bytes{}, Packet(kTextType, {})}, Verdict::Going, ""},
        {Role::Trainee, {Packet(1, joined(nonce, {0}))}, Verdict::Failed, "the host broke the handshake"},
        {Role::Trainee, {Packet(5, joined(nonce, nonce))}, Verdict::Failed, "the host broke the handshake"},
        {Role::Trainee, {Packet(1, nonce), Packet(1, nonce)}, Verdict::Failed, "the host broke the handshake"},
        {Role::Trainee,
         {Packet(1, nonce), Packet(5, joined(identity, nonce))},
         Verdict::Failed,
         "the host broke the handshake"},
        {Role::Trainee,
         {Packet(1, nonce), Packet(5, joined(notAPoint, nonce))},
         Verdict::Failed,
         "the host broke the handshake"},
    };
    for (const Case& test : cases) {
        HandshakeEnd end(test.role, ClassAccount::Key(), kLoopback);
        for (const Bytes& packet : test.packets) end.Hear(packet);
        EXPECT_EQ(end.verdict, test.verdict) << test.failure << " " << test.packets.size();
        EXPECT_EQ(end.handshake.Failure(), test.failure);
    }
    HandshakeEnd keyless(Role::Host, AccountKey(), kLoopback);
    EXPECT_EQ(keyless.verdict, Verdict::Failed);
    EXPECT_TRUE(keyless.said.empty());
    EXPECT_EQ(keyless.handshake.Failure(), "this end has no classroom key");
}

TEST_F(LanTest, ClientsThatDoNotProveTheKeyAreDroppedUnseen) {
    // Five strangers from one address at once, which the default share per address would turn away in part.
    server.Stop();
    server.SetAdmission({.unprovenPerAddress = 8});
    ASSERT_TRUE(server.Listen(0, "127.0.0.1"));
    LogLines log;
    const RecordedLanExchange recorded;
    auto& guessing = clients.emplace_back(queue, LanIntruder::Guess());
    auto& keyless = clients.emplace_back(queue, AccountKey());
    for (auto* client : {&guessing, &keyless}) client->Connect("127.0.0.1", server.Port());
    const auto replaying = LanIntruder::Client(server.Port());
    const auto older = LanIntruder::Client(server.Port());
    const auto pushy = LanIntruder::Client(server.Port());
    // The keyless client may hang up before the host has counted it as connected, and so go unheard there.
    constexpr std::array kReasons = {
        "the client did not prove the classroom key", "the client speaks an older version of the LAN handshake",
        "the client spoke before it proved the classroom key", "the client hung up before it proved the classroom key"};
    bool spoke = false;
    bool pushed = false;
    EXPECT_TRUE(PumpUntil(queue, [&] {
        for (auto* intruder : {&older, &pushy}) (*intruder)->Service();
        replaying->Replay(recorded);
        if (!spoke && !older->received.empty()) {
            older->Send(LanHandshake::kOlderAnswer, RandomBytes(64));
            spoke = true;
        }
        if (!pushed && pushy->IsConnected()) {
            pushy->Send(kTextType, TextPayload("obey").Data());
            pushed = true;
        }
        return guessing.told.size() + keyless.told.size() == 2 && replaying->WasDropped() && older->WasDropped() &&
               pushy->WasDropped() && std::ranges::all_of(kReasons, [&](const char* reason) {
                   return std::ranges::count(server.reasons, reason) > 0;
               });
    }));
    EXPECT_EQ(replaying->received.size(), 2u);
    EXPECT_THAT(guessing.told, ElementsAre("refused"));
    EXPECT_THAT(guessing.reasons, ElementsAre("the host did not prove the classroom key"));
    EXPECT_THAT(keyless.told, ElementsAre("refused"));
    EXPECT_THAT(server.told, IsEmpty());
    EXPECT_TRUE(log.Has("Dropping the LAN connection to ::ffff:127.0.0.1: the client did not prove the classroom key"));
    EXPECT_TRUE(log.Has("the client spoke before it proved the classroom key"));
    EXPECT_THAT(keyless.reasons, ElementsAre("this end has no classroom key"));

    Connect();
    EXPECT_THAT(Next(server, 1), ElementsAre("+1 ::ffff:127.0.0.1"));
}

// A forged host that finishes the handshake under a guess, or with the host's half of a recorded exchange, hears
// the trainee's share and nothing more: no confirmation, against which it could test another guess offline. Only
// the right guess gets one, as the one guess that each connection costs.
TEST_F(LanTest, AForgedHostHearsNothingToTestAGuessWith) {
    const RecordedLanExchange recorded;
    struct Case {
        std::string name;
        const AccountKey* guess;
        std::vector<std::uint16_t> heard;
        std::string told;
        std::vector<std::string> reasons;
    };
    const std::vector<std::string> unproven = {"the host did not prove the classroom key"};
    const std::vector<Case> cases = {
        {"a wrong guess", &LanIntruder::Guess(), {LanHandshake::kTraineeShare}, "refused", unproven},
        {"a recorded exchange", nullptr, {LanHandshake::kTraineeShare}, "refused", unproven},
        {"the right guess",
         &ClassAccount::Key(),
         {LanHandshake::kTraineeShare, LanHandshake::kTraineeConfirmation},
         "+1 ::ffff:127.0.0.1",
         {}},
    };
    for (const Case& test : cases) {
        const std::uint16_t port = FreeUdpPort();
        const auto host = LanIntruder::Host(port);
        ASSERT_TRUE(host);
        Recording<LanClient> trainee(queue);
        trainee.Connect("127.0.0.1", port);
        const std::vector<std::pair<std::uint16_t, Bytes>> commands = {{kTextType, TextPayload("obey").Data()}};
        EXPECT_TRUE(PumpUntil(queue, [&] {
            return (test.guess ? host->PoseAsHost(commands, *test.guess) : host->Replay(recorded)) &&
                   !trainee.told.empty();
        })) << test.name;
        EXPECT_EQ(trainee.reasons, test.reasons) << test.name;
        EXPECT_THAT(trainee.told, ElementsAre(test.told)) << test.name;
        EXPECT_TRUE(PumpUntil(queue, [&] { return host->Service() && host->received.size() >= test.heard.size(); }));
        std::vector<std::uint16_t> heard;
        for (const auto& [type, body] : host->received) heard.push_back(type);
        EXPECT_EQ(heard, test.heard) << test.name;
        EXPECT_EQ(host->received.front().second.size(), 64u) << test.name;
        trainee.Stop();
    }
}

// A trainee never comes back to a host that it has not seen prove the key.
TEST_F(LanTest, AHostThatIsNotThereOrHangsUpUnprovenCountsAsRefused) {
    const std::vector<std::pair<bool, std::string>> cases = {
        {false, "no LAN host answered at that address"},
        {true, "the host hung up before it proved the classroom key"},
    };
    for (const auto& [answers, reason] : cases) {
        const std::uint16_t port = FreeUdpPort();
        const auto host = answers ? LanIntruder::Host(port) : nullptr;
        Recording<LanClient> trainee(queue);
        trainee.Connect("127.0.0.1", port);
        EXPECT_TRUE(PumpUntil(queue, [&] { return (!host || host->HangUp()) && !trainee.told.empty(); })) << reason;
        EXPECT_THAT(trainee.told, ElementsAre("refused")) << reason;
        EXPECT_THAT(trainee.reasons, ElementsAre(reason));
        EXPECT_FALSE(trainee.IsActive()) << reason;
        if (host) EXPECT_EQ(host->hungUp, 1) << reason;
    }
}

// An intruder that passes each side's words on to the other, as if it were the host to the trainee and the trainee
// to the host, gets a connection of neither.
TEST_F(LanTest, ARelayBetweenATraineeAndTheHostGetsNeither) {
    LogLines log;
    const std::uint16_t port = FreeUdpPort();
    const auto towardsTrainee = LanIntruder::Host(port, "127.0.0.2");
    const auto towardsHost = LanIntruder::Client(server.Port(), "127.0.0.3");
    ASSERT_TRUE(towardsTrainee && towardsHost);
    Recording<LanClient> trainee(queue);
    trainee.Connect("127.0.0.2", port);
    std::size_t fromHost = 0;
    std::size_t fromTrainee = 0;
    EXPECT_TRUE(PumpUntil(queue, [&] {
        towardsTrainee->Service();
        towardsHost->Service();
        if (!towardsTrainee->IsConnected()) return towardsTrainee->WasDropped();
        for (; fromHost < towardsHost->received.size(); ++fromHost) {
            const auto& [type, body] = towardsHost->received[fromHost];
            towardsTrainee->Send(type, body);
        }
        for (; fromTrainee < towardsTrainee->received.size(); ++fromTrainee) {
            const auto& [type, body] = towardsTrainee->received[fromTrainee];
            towardsHost->Send(type, body);
        }
        return false;
    }));
    EXPECT_EQ(fromHost, 2u);
    EXPECT_EQ(fromTrainee, 1u);
    EXPECT_THAT(trainee.reasons, ElementsAre("the host did not prove the classroom key"));
    EXPECT_THAT(server.told, IsEmpty());
    EXPECT_FALSE(trainee.IsConnected());
}

TEST_F(LanTest, AHandshakeThatStallsFailsOnEitherSide) {
    LogLines log;
    const auto silentClient = LanIntruder::Client(server.Port());
    const std::uint16_t port = FreeUdpPort();
    const auto silentHost = LanIntruder::Host(port);
    Recording<LanClient> trainee(queue);
    trainee.Connect("127.0.0.1", port);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(PumpUntil(queue, [&] {
        return silentClient->Service() && silentHost->Service() && silentClient->WasDropped() && !trainee.told.empty();
    }));
    EXPECT_GE(std::chrono::steady_clock::now() - started, LanAdmission{}.handshakeLimit);
    EXPECT_THAT(trainee.told, ElementsAre("refused"));
    EXPECT_THAT(server.told, IsEmpty());
    EXPECT_TRUE(log.Has("the handshake did not finish in time"));
}

// Strangers that connect without end and never prove the key get only the few slots that are kept for proving it, two
// per address, and the address that holds the most gives its oldest up to a newcomer; so a trainee gets in at once,
// whether they come from one address or from more than the slots can take.
TEST_F(LanTest, StrangersWhoNeverProveTheKeyKeepNoTraineeOut) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "the handshake did not finish in time"},
        {12, "its slot for proving the classroom key went to a newcomer"},
    };
    for (const auto& [addresses, turnedAway] : cases) {
        std::vector<std::unique_ptr<LanHog>> hogs;
        for (int i = 0; i < addresses; ++i) {
            hogs.push_back(std::make_unique<LanHog>(server.Port(), fmt::format("127.0.0.{}", 2 + i)));
        }
        ASSERT_TRUE(PumpUntil(queue, [&] { return hogs.back()->Accepted() >= 2; }));
        ExpectATraineeGetsInAtOnce(addresses);
        EXPECT_TRUE(PumpUntil(queue, [&] { return std::ranges::count(server.reasons, turnedAway) > 0; }));
    }
}

// Requests that are never answered would hold every peer of the host for seconds; from one address or from several,
// more than the share of unproven connections, they leave a trainee's connect through at once.
TEST_F(LanTest, StrangersWhoNeverAnswerTheConnectKeepNoTraineeOut) {
    LogLines log;
    for (const int addresses : {1, 12}) {
        std::vector<std::unique_ptr<LanHalfOpener>> strangers;
        for (int i = 0; i < addresses; ++i) {
            strangers.push_back(std::make_unique<LanHalfOpener>(server.Port(), fmt::format("127.0.0.{}", 2 + i), 200));
        }
        ASSERT_TRUE(PumpUntil(queue, [&] { return strangers.back()->Sent() >= 200; }));
        ExpectATraineeGetsInAtOnce(addresses);
    }
    EXPECT_TRUE(log.Has("Turning away LAN connect requests from ::ffff:127.0.0.2: a newer one from that address"));
    EXPECT_TRUE(log.Has("Turning away LAN connect requests from ::ffff:127.0.0.13: "));
}

// Each failed proof costs a guess at the password; an address gets a few a minute, then waits longer each time, and
// all addresses that failed before share a budget. Proving the key clears an address.
TEST(ProofFailures, TurnAnAddressAwayForLongerEachTimeAndForgetItOnceItProves) {
    using namespace std::chrono_literals;
    const LanAdmission admission{
        .failedProofsPerAddress = 5, .firstCooling = 5s, .longestCooling = 12s, .failedProofsPerMinute = 10};
    ProofFailures failures(admission);
    const std::uint32_t guesser = 1;
    auto now = ProofFailures::Clock::time_point() + 1h;
    for (int i = 0; i < 4; ++i) failures.Failed(guesser, now);
    EXPECT_TRUE(failures.Admits(guesser, now));
    failures.Failed(guesser, now);
    struct Step {
        std::chrono::milliseconds after;
        bool admitted;
        bool fails;
    };
    // Cools 5 s, then 10 s, then never more than 12 s.
    for (const Step& step : std::vector<Step>{{4900ms, false, false},
                                              {200ms, true, true},
                                              {9900ms, false, false},
                                              {200ms, true, true},
                                              {11900ms, false, false},
                                              {200ms, true, false}}) {
        now += step.after;
        EXPECT_EQ(failures.Admits(guesser, now), step.admitted) << step.after.count();
        if (step.fails) failures.Failed(guesser, now);
    }
    failures.Proved(guesser);
    for (int i = 0; i < 4; ++i) failures.Failed(guesser, now);
    EXPECT_TRUE(failures.Admits(guesser, now));

    // Four more failures from other addresses spend the budget for all: those that failed before wait, a newcomer
    // does not.
    for (std::uint32_t other = 2; other < 6; ++other) failures.Failed(other, now);
    EXPECT_FALSE(failures.Admits(guesser, now));
    EXPECT_FALSE(failures.Admits(2, now));
    EXPECT_TRUE(failures.Admits(99, now));
    EXPECT_TRUE(failures.Admits(2, now + 10s));

    // The memory holds the last few addresses; the one that failed longest ago is forgotten first.
    for (std::uint32_t other = 1000; other < 1000 + ProofFailures::kRemembered; ++other) {
        for (int i = 0; i < 5; ++i) failures.Failed(other, now + 1min);
    }
    EXPECT_TRUE(failures.Admits(guesser, now + 1min));
    EXPECT_FALSE(failures.Admits(1000 + ProofFailures::kRemembered - 1, now + 1min));
}

// A client that guesses over and over gets its few guesses and is then turned away before any handshake, so that it
// tests no more; the right key from that address gets in once the short first cooling is over.
TEST_F(LanTest, AnAddressThatKeepsFailingTheProofIsTurnedAwayBeforeAnyHandshake) {
    using namespace std::chrono_literals;
    constexpr auto kCooling = 1500ms;
    server.Stop();
    server.SetAdmission({.firstCooling = kCooling});
    ASSERT_TRUE(server.Listen(0, "127.0.0.1"));
    auto& guessing = clients.emplace_back(queue, LanIntruder::Guess());
    bool guessingOn = true;
    guessing.onRefused.Subscribe([&](const LanConnection&, const std::string&) {
        if (guessingOn) guessing.Connect("127.0.0.1", server.Port());
    });
    guessing.Connect("127.0.0.1", server.Port());
    constexpr auto kTooOften = "that address failed to prove the classroom key too often";
    ASSERT_TRUE(PumpUntil(queue, [&] { return std::ranges::count(server.reasons, kTooOften) >= 3; }));
    guessingOn = false;
    const auto guesses = std::ranges::count_if(server.reasons, [](const std::string& reason) {
        return reason == "the client did not prove the classroom key" ||
               reason == "the client hung up before it proved the classroom key";
    });
    // One more may have been let in before the fifth had ended.
    EXPECT_GE(guesses, LanAdmission{}.failedProofsPerAddress);
    EXPECT_LE(guesses, LanAdmission{}.failedProofsPerAddress + 1);

    // The right key, at once and over and over, waits out the cooling and gets in.
    auto& trainee = clients.emplace_back(queue);
    trainee.onRefused.Subscribe(
        [&](const LanConnection&, const std::string&) { trainee.Connect("127.0.0.1", server.Port()); });
    const auto started = std::chrono::steady_clock::now();
    trainee.Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(PumpUntil(queue, [&] { return trainee.IsConnected(); }));
    EXPECT_THAT(trainee.told, Contains("refused"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2 * kCooling + 1s);
}

TEST(LanDiscovery, EveryListenerOnAMachineHearsTheHostThatItAgreesWith) {
    MainQueue queue;
    DiscoverySettings settings{.port = 0, .address = "127.255.255.255", .interval = std::chrono::milliseconds(10)};
    std::deque<LanDiscovery> listeners;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        LanDiscovery& listener = listeners.emplace_back(queue);
        ASSERT_TRUE(listener.StartListening(settings));
        settings.port = listener.Port();
        listener.onHeard.Subscribe([&](const std::string& address, const std::string& payload, int) {
            heard.push_back(address + " " + payload);
            listener.Stop();
        });
    }
    EXPECT_FALSE(listeners[0].StartListening(settings));

    DiscoverySettings other = settings;
    other.subVersion = 2;
    other.payload = "OTHER";
    LanDiscovery stranger(queue);
    LanDiscovery host(queue);
    ASSERT_TRUE(stranger.StartAnnouncing(other));
    ASSERT_TRUE(host.StartAnnouncing(settings));
    EXPECT_TRUE(PumpUntil(queue, [&] { return heard.size() >= 3; }));
    EXPECT_EQ(heard, std::vector<std::string>(3, "::ffff:127.0.0.1 HELLO"));
}

// Twenty senders flood the listener while its main loop is busy, and a host announces among them: the main loop then
// hears each of them once, with a count, the host among them.
TEST(LanDiscovery, AFloodWhileTheMainLoopIsBusyCrowdsOutNoOtherSender) {
    using namespace std::chrono_literals;
    MainQueue queue;
    DiscoverySettings settings{.port = 0, .address = "127.0.0.1", .interval = 20ms};
    LanDiscovery listener(queue);
    ASSERT_TRUE(listener.StartListening(settings));
    settings.port = listener.Port();
    std::map<std::string, int> heard;
    int raised = 0;
    listener.onHeard.Subscribe([&](const std::string& address, const std::string&, int times) {
        heard[address] += times;
        ++raised;
    });
    {
        const ForgedAnnouncements forged(settings, 20, 1000);
        std::this_thread::sleep_for(200ms);
        LanDiscovery host(queue);
        ASSERT_TRUE(host.StartAnnouncing(settings));
        std::this_thread::sleep_for(200ms);
        ASSERT_GT(forged.Sent(), 2000);
    }
    queue.Drain();
    EXPECT_EQ(raised, 21);
    EXPECT_EQ(heard.size(), 21u);
    EXPECT_GT(heard["::ffff:127.0.0.1"], 0);
    EXPECT_GT(heard["::ffff:127.0.0.2"], 50);
}

// More senders wait than the listener keeps: once it is full, a newcomer takes the place of the one heard most often
// meanwhile, and is dropped when each was heard once.
TEST(LanDiscovery, ANewcomerToAFullListTakesThePlaceOfTheSenderHeardMostOften) {
    using namespace std::chrono_literals;
    MainQueue queue;
    DiscoverySettings settings{.port = 0, .address = "127.0.0.1"};
    LanDiscovery listener(queue);
    ASSERT_TRUE(listener.StartListening(settings));
    settings.port = listener.Port();
    std::set<std::string> heard;
    listener.onHeard.Subscribe([&](const std::string& address, const std::string&, int) { heard.insert(address); });
    {
        const ForgedAnnouncements flooder(settings, 1, 1000);
        std::this_thread::sleep_for(100ms);
    }
    // One round from each, in bursts that the socket's buffer holds.
    std::vector<std::unique_ptr<ForgedAnnouncements>> strangers;
    for (int first = 3; first < 3 + 1100; first += 100) {
        strangers.push_back(std::make_unique<ForgedAnnouncements>(settings, 100, 1, first));
        std::this_thread::sleep_for(20ms);
    }
    std::this_thread::sleep_for(100ms);
    queue.Drain();
    EXPECT_EQ(heard.size(), 1024u);
    EXPECT_FALSE(heard.contains("::ffff:127.0.0.2"));
    EXPECT_TRUE(heard.contains("::ffff:127.0.0.3"));
}

}  // namespace
}  // namespace orvale

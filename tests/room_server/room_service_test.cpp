/*
 * Drives room clients against a running room server and compares what each was told, in order,
 * with what the scenario calls for. Member turns callbacks into words in one list, which the
 * fixture's Next waits for and empties; BareClient sends frames made by hand and reads the
 * answers. Each test of a server shares one main queue among its members, and waiting means
 * pumping that queue until a condition holds. The same fixture runs against a server inside the
 * test or one running as a separate program. The last test needs neither, since it hands its own
 * points in time to the send allowance.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "platform/crypto/account_key.h"
#include "platform/rooms/flow_limits.h"
#include "platform/rooms/room_protocol.h"
#include "tests/support/local_room_server.h"
#include "tests/support/pump.h"
#include "tests/support/room_flooder.h"
#include "tests/support/rooms_program.h"

namespace orvale {
namespace {

using testing::ElementsAre;

// A client that writes down what it is told.
struct Member : RoomClient {
    // The subscriptions capture `this`, so a Member must stay where it was built.
    explicit Member(const MainQueue& queue) : RoomClient(queue) {
        Note(onConnected, "connected");
        Note(onReady, "ready");
        Note(onDisconnected, "disconnected");
        Note(onJoinedLobby, "lobby");
        Note(onCreatedRoom, "created");
        Note(onJoinedRoom, "joined");
        Note(onLeftRoom, "left");
        onCreateFailed.Subscribe([this](RoomRefusal why) { Write("no create: {}", ToString(why)); });
        onJoinFailed.Subscribe([this](RoomRefusal why) { Write("no join: {}", ToString(why)); });
        onPlayerEntered.Subscribe([this](const RoomPlayer& player) { Write("+{}", player.actor); });
        onPlayerLeft.Subscribe([this](const RoomPlayer& player) { Write("-{}", player.actor); });
        onMasterChanged.Subscribe([this](const RoomPlayer& player) { Write("master {}", player.actor); });
        // The table is the change and not the whole state: removing "call" while setting "host"
        // gives room {"host":-1,"call":null}.
        onRoomProperties.Subscribe([this](const RoomTable& table) { Write("room {}", DumpJson(table.AsValue())); });
        onPlayerProperties.Subscribe([this](const RoomPlayer& player, const RoomTable& table) {
            Write("player {} {}", player.actor, DumpJson(table.AsValue()));
        });
        onEvent.Subscribe([this](const RoomEvent& event) {
            Write("event {} from {}", event.code, event.sender);
            // Only the newest event's content is kept. A test that checks content has to know
            // which event came last.
            content = event.content;
        });
        // Lists stay out of `told`, so a lobby update never disturbs a comparison of the words.
        // Each list replaces the one before.
        onRoomList.Subscribe([this](const std::vector<RoomSummary>& list) { rooms = WriteRecord(list); });
        // A second subscriber beside the one that notes the word, so that the cause can be checked
        // apart from the order of callbacks.
        onDisconnected.Subscribe([this](const Closure& why) { closure = why; });
    }

    // Drops the callback's arguments and keeps only the pointer to the word, so the word has to be
    // a string literal or live as long as the client.
    template <class... Args>
    void Note(Event<Args...>& event, const char* word) {
        event.Subscribe([this, word](Args...) { told.push_back(word); });
    }
    template <class... Args>
    void Write(fmt::format_string<Args...> format, Args&&... args) {
        told.push_back(fmt::format(format, std::forward<Args>(args)...));
    }

    std::vector<std::string> told;
    RoomTable content;
    std::string rooms;
    std::optional<Closure> closure;
};

// A client written by hand, for frames that RoomClient never sends.
class BareClient {
public:
    // Messages handed over before the socket opens wait in `pending` and go out in their order on
    // opening. `opened` is set first, so that later ones go straight to the socket.
    BareClient(const MainQueue& queue, const std::string& url) : queue(queue), socket(queue, {.url = url}) {
        socket.onOpened.Subscribe([this] {
            opened = true;
            for (Bytes& message : std::exchange(pending, {})) socket.SendBinary(std::move(message));
        });
        socket.onBinary.Subscribe([this](const Bytes& message) { received.push_back(message); });
        socket.onClosed.Subscribe([this](const Closure& why) { closure = why; });
    }

    void Send(Bytes message) {
        if (!opened) return pending.push_back(std::move(message));
        socket.SendBinary(std::move(message));
    }

    // The head of the next frame of that operation, once it has come; the frames before it are passed over.
    RoomTable Await(RoomOperation operation) {
        std::optional<RoomTable> head;
        // A closed connection ends the wait as well and counts as no failure here. The caller then
        // gets an empty table and notices by the field that it misses.
        EXPECT_TRUE(PumpUntil(queue,
                              [&] {
                                  // Stops at the first match and leaves later frames queued for
                                  // the next call. Frames that don't decode are dropped like those
                                  // of other operations.
                                  while (!head && !received.empty()) {
                                      const Bytes message = received.front();
                                      received.pop_front();
                                      const std::optional<RoomFrame> frame = DecodeFrame(message, kReplyLimits);
                                      if (frame && frame->operation == operation) head = frame->head;
                                  }
                                  return head.has_value() || closure.has_value();
                              }))
            << "waiting for operation " << static_cast<int>(operation);
        return head.value_or(RoomTable());
    }

    Closure Closed() {
        // Waits for the connection to end but does nothing to end it. If the wait runs out, the
        // expectation fails and an empty closure is returned.
        EXPECT_TRUE(PumpUntil(queue, [&] { return closure.has_value(); }));
        return closure.value_or(Closure{});
    }

    // Says hello, and returns the challenge of the welcome.
    Bytes Greet() {
        Send(EncodeFrame(
            {RoomOperation::Hello, {{"protocol", 1}, {"appId", LocalRoomServer::kAppId}, {"appVersion", "1.0"}}}));
        const RoomTable welcome = Await(RoomOperation::Welcome);
        // The pointer leads into `welcome`, which ends with this method, so the bytes are returned
        // as a copy. A missing challenge gives empty bytes.
        const Bytes* challenge = welcome.GetBytes("challenge");
        return challenge ? *challenge : Bytes();
    }

private:
    MainQueue queue;
    WebSocket socket;
    bool opened = false;
    std::vector<Bytes> pending;
    std::deque<Bytes> received;
    std::optional<Closure> closure;
};

// The frame with which a member enters "class", proving `key` over `challenge`; `signer` makes the signature.
Bytes EnterFrame(ByteView challenge, const AccountKey& key, const AccountKey& signer,
                 RoomOperation operation = RoomOperation::JoinRoom) {
    // The head names `key` as the member's own whoever signs, so passing a different `signer`
    // makes a claim without its proof.
    RoomTable head{{"name", "class"}};
    head.SetBytes("key", key.PublicKey(kRoomKeyPurpose));
    // The signature covers the challenge, the operation and the room name together. Changing one
    // of them, or using the frame under another connection's challenge, leaves a signature that no
    // longer fits.
    head.SetBytes("signature", signer.Sign(kRoomKeyPurpose, AdmissionMessage(challenge, operation, "class")));
    return EncodeFrame({operation, std::move(head)});
}

// The honest case: the class's key is both claimed and used for signing.
Bytes EnterFrame(ByteView challenge, RoomOperation operation = RoomOperation::JoinRoom) {
    return EnterFrame(challenge, ClassAccount::Key(), ClassAccount::Key(), operation);
}

// Of another account than the class's.
const AccountKey& StrangersKey() {
    static const AccountKey key = AccountKey::Derive("demo", "a guess");
    return key;
}

// Every test gets a server, a queue and members of its own. Settings is virtual so that a derived
// fixture can point the same helpers at another server.
class RoomServiceTest : public testing::Test {
protected:
    // So that only its backlog can cost a stalled member the connection.
    explicit RoomServiceTest(SendBudget budget = {})
        : server({.silenceLimit = std::chrono::minutes(10), .budget = budget}) {}

    // Of a member of the class's account.
    virtual RoomServiceSettings Settings() const { return server.ClientSettings(); }

    // The returned reference holds until the test ends. The first two words are taken here, so the
    // member starts with an empty list.
    Member& Connect(const std::string& version = "1.0", const AccountKey& key = ClassAccount::Key()) {
        Member& member = members.emplace_back(queue);
        RoomServiceSettings settings = Settings();
        settings.appVersion = version;
        settings.key = key;
        member.Connect(settings);
        EXPECT_THAT(Next(member, 2), ElementsAre("connected", "ready"));
        return member;
    }

    // Returns once every member knows of it, and forgets what they were told.
    Member& Enter() {
        Member& member = Connect();
        member.JoinOrCreateRoom("class");
        // Members outside the room are passed over, since they are not told who enters. Without
        // this wait, a late "+2" could arrive after the lists are cleared and spoil the next
        // comparison.
        EXPECT_TRUE(PumpUntil(queue, [&] {
            return member.InRoom() && std::ranges::all_of(members, [&](const Member& other) {
                       return !other.InRoom() || other.FindPlayer(member.LocalPlayer().actor);
                   });
        }));
        for (Member& other : members) other.told.clear();
        return member;
    }

    // Waits for at least `count` words but hands over all that came and empties the list. A
    // surplus word therefore shows up in the caller's comparison, and so does a missing one once
    // the wait runs out.
    std::vector<std::string> Next(Member& member, std::size_t count) {
        EXPECT_TRUE(PumpUntil(queue, [&] { return member.told.size() >= count; }));
        return std::exchange(member.told, {});
    }

    // How far the connection has come before the messages go out: nothing sent yet, welcome
    // received, or room joined.
    enum class Stage { Fresh, Greeted, InRoom };

    // Sends the messages over a bare socket from that stage on, and returns how that ended. The room is "class".
    Closure SendRaw(Stage stage, const std::vector<Bytes>& messages) {
        BareClient bare(queue, Settings().socket.url);
        if (stage != Stage::Fresh) {
            const Bytes challenge = bare.Greet();
            if (stage == Stage::InRoom) {
                bare.Send(EnterFrame(challenge));
                bare.Await(RoomOperation::JoinedRoom);
            }
        }
        for (const Bytes& message : messages) bare.Send(message);
        // The other side has to end the connection. Messages that the server accepts must
        // therefore be followed by one that it refuses, such as an empty one, or the wait fails.
        return bare.Closed();
    }

    LocalRoomServer server;
    MainQueue queue;
    // A deque keeps references to its elements valid while more are added at the end, which the
    // members' subscriptions and the tests' references rely on. Being declared last, the members
    // are destroyed before the queue and the server.
    std::deque<Member> members;
};

TEST_F(RoomServiceTest, LobbyFollowsRoomsOfItsOwnVersionFromCreationToVanishing) {
    Member& watcher = Connect();
    watcher.JoinLobby();
    // The lobby request is still unanswered, so the client turns the call down itself. That shows
    // only in the return value: the next word is "lobby", with no "no join" beside it.
    EXPECT_FALSE(watcher.JoinRoom("class"));
    EXPECT_THAT(Next(watcher, 1), ElementsAre("lobby"));
    watcher.JoinRoom("class");
    EXPECT_THAT(Next(watcher, 1), ElementsAre("no join: there is no such room"));
    EXPECT_EQ(watcher.State(), RoomClientState::InLobby);

    Member& trainer = Connect();
    trainer.CreateRoom("class", {.maxPlayers = 20});
    EXPECT_THAT(Next(trainer, 2), ElementsAre("created", "joined"));
    EXPECT_TRUE(trainer.IsMaster());
    watcher.CreateRoom("class");
    EXPECT_THAT(Next(watcher, 1), ElementsAre("no create: the room exists already"));
    // The list is read without another wait, so it must have come no later than the refusal of the
    // second creation.
    EXPECT_EQ(watcher.rooms, R"([{"name":"class","playerCount":1,"maxPlayers":20}])");

    // A client of another version gets the same answer as for a room that doesn't exist.
    Member& stranger = Connect("2.0");
    stranger.JoinRoom("class");
    EXPECT_THAT(Next(stranger, 1), ElementsAre("no join: there is no such room"));

    trainer.LeaveRoom();
    EXPECT_THAT(Next(trainer, 2), ElementsAre("left", "ready"));
    // The room goes with its last member, which leaves the watcher an empty list.
    EXPECT_TRUE(PumpUntil(queue, [&] { return watcher.rooms == "[]" && watcher.Ping() > 0; }));
}

TEST_F(RoomServiceTest, HoldsFiftyAndNeverReusesAnActorNumber) {
    // Actors count up from 1 in the order of entry, one for each Enter, until the room is full.
    for (int actor = 1; actor <= kMaxRoomPlayers; ++actor) EXPECT_EQ(Enter().LocalPlayer().actor, actor);
    Member& late = Connect();
    late.JoinRoom("class");
    EXPECT_THAT(Next(late, 1), ElementsAre("no join: the room is full"));

    // Index 49 is actor 50, as the members count from 0 and the actors from 1. Waiting for "-50"
    // makes sure that the place is free before the latecomer tries again.
    members[49].LeaveRoom();
    EXPECT_THAT(Next(members[0], 1), ElementsAre("-50"));
    late.JoinRoom("class");
    EXPECT_THAT(Next(late, 1), ElementsAre("joined"));
    // The free place is the fiftieth, but the number 50 is spent, so the newcomer becomes 51 while
    // the room holds 50 players.
    EXPECT_EQ(late.LocalPlayer().actor, 51);
    EXPECT_EQ(late.Players().size(), 50u);
}

TEST_F(RoomServiceTest, MasterMovesOnRequestAndPassesToTheLowestActor) {
    Member& first = Enter();
    Member& second = Enter();
    Member& third = Enter();
    // Actor 1 is the master already, so this request brings no announcement and "master 3" is the
    // only word that follows.
    second.RequestMaster(1);
    second.RequestMaster(3);
    // Asking changes nothing at the client yet; the new master shows once the server's answer has
    // been pumped.
    EXPECT_EQ(second.Master()->actor, 1);
    EXPECT_THAT(Next(second, 1), ElementsAre("master 3"));
    third.Disconnect();
    // The leaving is told before the new master. Of the remaining actors 1 and 2, the lowest takes
    // over.
    EXPECT_THAT(Next(second, 2), ElementsAre("-3", "master 1"));
    EXPECT_TRUE(PumpUntil(queue, [&] { return first.Players().size() == 2 && first.IsMaster(); }));
}

TEST_F(RoomServiceTest, PropertiesAreEchoedInOrderAndTheWritersCacheNeverGoesBack) {
    Member& writer = Enter();
    Member& reader = Enter();
    // Runs at each echo of a room write. When the first one, with host 2 and call "a", comes back,
    // the cache must already show the outcome of the second write: host -1, and "call" removed by
    // its null.
    writer.onRoomProperties.Subscribe([&](const RoomTable&) {
        EXPECT_EQ(writer.CurrentRoom()->properties, (RoomTable{{"host", -1}}));
    });
    writer.SetRoomProperties({{"host", 2}, {"call", "a"}});
    writer.SetPlayerProperties(2, {{"from", 1}});
    writer.SetRoomProperties({{"host", -1}, {"call", nullptr}});
    for (Member* member : {&writer, &reader}) {
        EXPECT_THAT(Next(*member, 3), ElementsAre(R"(room {"host":2,"call":"a"})", R"(player 2 {"from":1})",
                                                  R"(room {"host":-1,"call":null})"));
    }
    // A newcomer gets the merged state instead of the history, so the removed "call" doesn't
    // appear, not even as null.
    Member& late = Enter();
    EXPECT_EQ(late.CurrentRoom()->properties, (RoomTable{{"host", -1}}));
    EXPECT_EQ(late.FindPlayer(2)->properties.GetInt("from"), 1);

    reader.LeaveRoom();
    EXPECT_TRUE(reader.LocalPlayer().properties.empty());
}

TEST_F(RoomServiceTest, NicknameAndOwnPropertiesTravelIntoTheRoom) {
    Member& trainer = Enter();
    Member& trainee = Connect();
    RoomPlayer entered;
    trainer.onPlayerEntered.Subscribe([&](const RoomPlayer& player) { entered = player; });
    trainee.SetNickname("端末1");
    // What is set before the join is part of the entry itself. What is set after it arrives as a
    // later change and is merged: the null removes "early", "late" is added, and "IsServer" stays
    // from the first table.
    trainee.SetLocalProperties({{"IsServer", false}, {"early", 1}});
    trainee.JoinRoom("class");
    trainee.SetNickname("端末2");
    trainee.SetLocalProperties({{"early", nullptr}, {"late", 2}});
    Next(trainer, 2);
    EXPECT_EQ(entered.nickname, "端末1");
    EXPECT_EQ(entered.properties.GetBool("IsServer"), false);
    EXPECT_EQ(trainer.FindPlayer(2)->nickname, "端末2");
    EXPECT_EQ(trainer.FindPlayer(2)->properties, (RoomTable{{"IsServer", false}, {"late", 2}}));
}

TEST_F(RoomServiceTest, EventsReachTheirAddresseesAlsoWhenTheSenderDisconnectsAtOnce) {
    Member& sender = Enter();
    Member& addressee = Enter();
    Member& bystander = Enter();
    // Covers a null, a negative number, text beyond ASCII and a long run of bytes, so that the
    // comparison at the end tests the encoding both ways.
    RoomTable content{{"value", nullptr}, {"index", -7}, {"id", "絵"}};
    content.SetBytes("bytes", Bytes(60000, 0xAB));
    EXPECT_TRUE(sender.SendTo(2, 0, {}));
    // Nobody is actor 99. The client sends the event all the same and returns true, and no member
    // is told of it.
    EXPECT_TRUE(sender.SendTo(99, 1, {}));
    EXPECT_TRUE(sender.SendToOthers(255, content, Delivery::Unreliable));
    // Follows the sends without pumping in between, so the three events must still go out before
    // the connection ends.
    sender.Disconnect();
    EXPECT_FALSE(sender.SendToOthers(2, {}));

    EXPECT_THAT(Next(addressee, 4), ElementsAre("event 0 from 1", "event 255 from 1", "-1", "master 2"));
    EXPECT_THAT(Next(bystander, 3), ElementsAre("event 255 from 1", "-1", "master 2"));
    EXPECT_THAT(Next(sender, 2), ElementsAre("left", "disconnected"));
    EXPECT_EQ(sender.closure->cause, CloseCause::Requested);
    EXPECT_EQ(addressee.content, content);
    EXPECT_EQ(addressee.content.GetInt("index"), -7);
    // Asking for a number where the value is text gives nothing, rather than 0 or a conversion.
    EXPECT_EQ(addressee.content.GetInt("id"), std::nullopt);
}

TEST_F(RoomServiceTest, DropRaisesLeftRoomThenDisconnectedAndTheClientCanComeBack) {
    Member& member = Enter();
    server.Stop();
    EXPECT_THAT(Next(member, 2), ElementsAre("left", "disconnected"));
    EXPECT_EQ(member.closure->cause, CloseCause::Lost);
    EXPECT_EQ(member.Ping(), 0);

    // No server is listening now. As the member was in no room, "disconnected" comes alone,
    // without "left", and with a cause other than that of a lost connection.
    member.Connect(server.ClientSettings());
    EXPECT_THAT(Next(member, 1), ElementsAre("disconnected"));
    EXPECT_EQ(member.closure->cause, CloseCause::Unreachable);

    server.Start();
    member.Connect(server.ClientSettings());
    EXPECT_THAT(Next(member, 2), ElementsAre("connected", "ready"));
}

TEST_F(RoomServiceTest, AFullTableMakesRoomAtTheCostOfWhoeverFilledIt) {
    Member& trainer = Enter();
    Member& hostile = Enter();
    const auto table = [](const Member& member) { return member.CurrentRoom()->properties; };
    // Fills the table in two ways: by number, with 100 entries of one character, and by size, with
    // 2 entries of 15000 characters.
    for (const std::size_t junkSize : {1, 15000}) {
        RoomTable junk;
        for (int i = 0; i < (junkSize == 1 ? 100 : 2); ++i) junk.Set(std::to_string(i), std::string(junkSize, 'x'));
        hostile.SetRoomProperties(junk);
        Next(trainer, 1);

        for (const char* key : {"CallRoom", "GazeDirection"}) {
            // Writes back everything that the trainer knows plus one key, so the junk is part of
            // the trainer's own write. The size at the end of the value makes it differ between
            // the rounds.
            RoomTable whole = table(trainer);
            whole.Set(key, std::string(1000, 'a') + std::to_string(junkSize));
            trainer.SetRoomProperties(whole);
            Next(trainer, 1);
            ASSERT_TRUE(trainer.InRoom());
        }
        // Both keys are still there, so making room for the second did not push out the first.
        EXPECT_TRUE(table(trainer).Contains("CallRoom"));
        EXPECT_TRUE(table(trainer).Contains("GazeDirection"));
        // Three echoes, for the junk and the trainer's two writes. After them both clients must
        // hold the same number of entries, so what was pushed out is gone for both.
        Next(hostile, 3);
        EXPECT_EQ(table(hostile).AsValue().size(), table(trainer).AsValue().size());
    }
}

TEST_F(RoomServiceTest, BadInputCostsOnlyItsSenderTheConnection) {
    Member& trainer = Enter();
    Member& trainee = Enter();
    RoomValue deep = RoomValue::array();
    // Starts from one array and wraps it `depth` times, which nests one level deeper than the
    // limit.
    for (int i = 0; i < kRequestLimits.depth; ++i) deep = RoomValue::array({deep});
    RoomTable crowded;
    // As many entries as a table may hold, which is already more than one write may carry.
    for (std::size_t i = 0; i < kMaxTableEntries; ++i) crowded.Set(std::to_string(i), 0);
    const Bytes oversized(kMaxEventContentSize + 1);
    const auto properties = [](const std::string& key, RoomValue value) {
        return EncodeFrame({RoomOperation::RoomProperties, {{"properties", {{key, std::move(value)}}}}});
    };

    // Carries no key and no signature. It is refused for coming at the wrong moment, before a
    // proof matters.
    const Bytes join = EncodeFrame({RoomOperation::JoinRoom, {{"name", "class"}}});

    using enum Stage;
    // Each case gives the stage, the messages and the reason that the server must state on
    // closing. The last one ends with an empty message, so that the connection closes whatever
    // becomes of the event before it.
    const std::vector<std::tuple<Stage, std::vector<Bytes>, std::string>> cases = {
        {Fresh, {{}}, "malformed frame"},
        {Fresh, {{1, 0xFF, 0xFF, 0xFF, 0xFF, 0x80}}, "malformed frame"},
        {Fresh, {{1, 5, 0, 0, 0, 0xDD, 0xFF, 0xFF, 0xFF, 0xFF}}, "malformed frame"},
        {Fresh, {join}, "hello expected"},
        {Fresh, {EncodeFrame({RoomOperation::Hello, {{"protocol", 1}, {"appId", "other"}}})}, "unknown application id"},
        {Greeted, {EncodeFrame({RoomOperation::Event})}, "unexpected operation outside a room"},
        {InRoom, {join}, "unexpected operation inside a room"},
        {InRoom, {properties("deep", deep)}, "malformed frame"},
        {InRoom,
         {EncodeFrame({RoomOperation::RoomProperties, {{"properties", crowded.AsValue()}}})},
         "too many properties in one write"},
        {InRoom, {EncodeFrame({RoomOperation::Event, {{"code", 1}}, oversized})}, "the event is too large"},
        {InRoom, {EncodeFrame({RoomOperation::Event, {{"code", 1}}, AsBytes("no map")}), {}}, "malformed frame"},
    };
    for (const auto& [stage, messages, reason] : cases) EXPECT_EQ(SendRaw(stage, messages).reason, reason);
    // The reason is left open for a message of this size; it is only required that the client did
    // not close the connection itself.
    EXPECT_NE(SendRaw(Fresh, {Bytes(2 * 1024 * 1024)}).cause, CloseCause::Requested);

    EXPECT_TRUE(PumpUntil(queue, [&] { return trainee.Players().size() == 2; }));
    // Serves as a marker: once its value has arrived, the trainee has been served after all the
    // bad senders, and its list can be searched.
    trainer.SendToOthers(50, {{"value", 3}});
    EXPECT_TRUE(PumpUntil(queue, [&] { return trainee.content.GetInt("value") == 3; }));
    // Neither the oversized event nor the one whose content is no map was told to the trainee. The
    // space after the 1 keeps codes such as 10 from matching.
    EXPECT_THAT(trainee.told, testing::Not(testing::Contains(testing::StartsWith("event 1 "))));
}

TEST_F(RoomServiceTest, SenderCannotBeForged) {
    Member& member = Enter();
    const Bytes content = EncodeTable({});
    // The head claims to come from actor 1, but the member must hear of actor 2, the number that
    // the server gave this connection. The empty message makes the server close it, which SendRaw
    // waits for and which brings the "-2".
    SendRaw(Stage::InRoom, {EncodeFrame({RoomOperation::Event, {{"code", 9}, {"sender", 1}}, content}), {}});
    EXPECT_THAT(Next(member, 3), ElementsAre("+2", "event 9 from 2", "-2"));
}

// One sender alone fills a receiver's backlog here.
class UnbudgetedRoomServiceTest : public RoomServiceTest {
protected:
    // Lifts only the limits on bytes. Those on messages keep their defaults.
    UnbudgetedRoomServiceTest() : RoomServiceTest({.bytesPerSecond = 1e12, .burstBytes = 1e12}) {}
};

TEST_F(UnbudgetedRoomServiceTest, StalledMemberLosesUnreliableEventsThenItsConnectionAndHoldsNobodyUp) {
    Member& sender = Enter();
    // Pumped only until the client is in the room. From then on nothing takes its messages from
    // the queue, which is what makes it stall.
    MainQueue neverDrained;
    RoomClient stalled(neverDrained);
    stalled.onReady.Subscribe([&] { stalled.JoinRoom("class"); });
    stalled.Connect(server.ClientSettings());
    ASSERT_TRUE(PumpUntil(neverDrained, [&] { return stalled.InRoom(); }));
    Next(sender, 1);

    RoomTable picture;
    picture.SetBytes("bytes", Bytes(500'000));
    // The event to itself comes back only once the server has dealt with the picture.
    const auto sendPicture = [&](Delivery delivery) {
        sender.SendTo(2, 57, picture, delivery);
        sender.SendTo(1, 0, {});
        Next(sender, 1);
    };
    // 120 pictures of 500,000 bytes are 60 MB, sent as events that may be dropped. The stalled
    // member must lose events and keep its place.
    for (int i = 0; i < 120; ++i) sendPicture(Delivery::Unreliable);
    EXPECT_TRUE(sender.FindPlayer(2));
    // Reliable events can't be dropped, so the backlog grows until the server gives the member up.
    // The loop ends as soon as that shows, after 200 pictures or 100 MB at the latest.
    for (int i = 0; i < 200 && sender.FindPlayer(2); ++i) sendPicture(Delivery::Reliable);
    EXPECT_FALSE(sender.FindPlayer(2));
    EXPECT_TRUE(sender.InRoom());
}

// orvale-rooms as a program of its own, for the attacks that a stranger can make on it.
class RoomsProgramTest : public RoomServiceTest {
protected:
    // Only the address changes. Application id, key and the rest come from the fixture's own
    // server, which the members then don't connect to.
    RoomServiceSettings Settings() const override {
        RoomServiceSettings settings = server.ClientSettings();
        settings.socket.url = program.RoomsUrl();
        return settings;
    }

    RoomsProgram program;
};

// Every install holds the application id, and a stranger may come first and call itself the trainer.
TEST_F(RoomsProgramTest, AStrangerWhoComesFirstMakesOnlyARoomOfItsOwn) {
    Member& squatter = Connect("1.0", StrangersKey());
    squatter.SetLocalProperties({{"IsServer", true}});
    squatter.CreateRoom("class");
    EXPECT_THAT(Next(squatter, 2), ElementsAre("created", "joined"));

    Member& trainer = Connect();
    // Succeeds although a room "class" exists already, because that one belongs to another
    // account. Sharing the name brings neither a refusal nor a shared room.
    trainer.CreateRoom("class");
    EXPECT_THAT(Next(trainer, 2), ElementsAre("created", "joined"));
    Member& trainee = Connect();
    trainee.JoinRoom("class");
    EXPECT_THAT(Next(trainee, 1), ElementsAre("joined"));
    EXPECT_EQ(trainee.Players().size(), 2u);
    EXPECT_EQ(trainee.Master()->actor, trainer.LocalPlayer().actor);
    trainee.SendToOthers(57, {});
    EXPECT_THAT(Next(trainer, 2), ElementsAre("+2", "event 57 from 2"));

    Member& keyless = Connect("1.0", AccountKey());
    keyless.JoinOrCreateRoom("class");
    EXPECT_THAT(Next(keyless, 1), ElementsAre("no join: the account's key was not proven"));
    // This key proves its own account properly, so the refusal is about the room and not the
    // proof. It is the same answer as for a name that nobody uses.
    Member& guesser = Connect("1.0", AccountKey::Derive("demo", "another guess"));
    guesser.JoinRoom("class");
    EXPECT_THAT(Next(guesser, 1), ElementsAre("no join: there is no such room"));

    // Sends one more event through the class's room before the squatter is checked: it must have
    // heard nothing and still be alone in its own room.
    trainer.SendToOthers(60, {});
    EXPECT_THAT(Next(trainee, 1), ElementsAre("event 60 from 1"));
    EXPECT_TRUE(squatter.told.empty());
    EXPECT_EQ(squatter.Players().size(), 1u);
}

TEST_F(RoomsProgramTest, AProofHoldsOnlyOnItsConnectionForItsOperationAndWithItsKey) {
    Member& trainer = Enter();
    BareClient member(queue, Settings().socket.url);
    const Bytes challenge = member.Greet();
    const Bytes recorded = EnterFrame(challenge);
    // The operation is the first byte of a frame. Changing it keeps the signature, which was made
    // for JoinRoom, and so asks for something that was never signed.
    Bytes otherOperation = recorded;
    otherOperation[0] = static_cast<std::uint8_t>(RoomOperation::JoinOrCreateRoom);

    BareClient eavesdropper(queue, Settings().socket.url);
    const Bytes own = eavesdropper.Greet();
    const Bytes unproven = EncodeFrame({RoomOperation::JoinRoom, {{"name", "class"}}});
    // In turn: a frame signed for the other connection's challenge, the class's key claimed under
    // a signature by another key, and no proof at all. All go over one connection, so a refusal
    // must leave it open.
    for (const Bytes& attempt : {recorded, EnterFrame(own, ClassAccount::Key(), StrangersKey()), unproven}) {
        eavesdropper.Send(attempt);
        EXPECT_EQ(eavesdropper.Await(RoomOperation::Refused).GetInt("reason"), 4);
    }
    member.Send(otherOperation);
    EXPECT_EQ(member.Await(RoomOperation::Refused).GetInt("reason"), 4);
    // The same bytes that failed on the other connection work on the one whose challenge they
    // answer. Actor 2 shows that none of the refused attempts used up a number.
    member.Send(recorded);
    EXPECT_EQ(member.Await(RoomOperation::JoinedRoom).GetInt("actor"), 2);
    EXPECT_THAT(Next(trainer, 1), ElementsAre("+2"));
}

TEST_F(RoomsProgramTest, OnlyTheMasterWritesAnotherMembersProperties) {
    Member& trainer = Enter();
    trainer.SetLocalProperties({{"IsServer", true}});
    Member& trainee = Enter();
    BareClient bare(queue, Settings().socket.url);
    bare.Send(EnterFrame(bare.Greet()));
    bare.Await(RoomOperation::JoinedRoom);
    // Both must know of actor 3 before the lists are cleared, or its entry would turn up among the
    // words compared below.
    ASSERT_TRUE(PumpUntil(queue, [&] { return trainer.FindPlayer(3) && trainee.FindPlayer(3); }));
    trainer.told.clear();
    trainee.told.clear();

    // The client refuses by itself, as the trainee isn't the master. The frames by hand get past
    // that check and put the question to the server.
    EXPECT_FALSE(trainee.SetPlayerProperties(1, {{"IsServer", false}}));
    bare.Send(EncodeFrame(
        {RoomOperation::PlayerProperties, {{"actor", 1}, {"properties", {{"IsServer", false}, {"ChangeHost", 3}}}}}));
    // The writer is answered with the values that really hold: "IsServer" is still true, and
    // "ChangeHost", which was never set, comes back as null. A client that had already applied its
    // write is set right by this.
    EXPECT_EQ(DumpJson(bare.Await(RoomOperation::PlayerProperties).AsValue()),
              R"({"sender":3,"actor":1,"properties":{"IsServer":true,"ChangeHost":null}})");
    bare.Send(EncodeFrame({RoomOperation::PlayerProperties, {{"actor", 3}, {"properties", {{"IsServer", false}}}}}));
    // The first word since the lists were cleared is about actor 3 itself, so the refused write to
    // actor 1 was not passed on.
    EXPECT_THAT(Next(trainer, 1), ElementsAre(R"(player 3 {"IsServer":false})"));

    EXPECT_TRUE(trainer.SetPlayerProperties(2, {{"ChangeHost", 1}}));
    EXPECT_THAT(Next(trainee, 2), ElementsAre(R"(player 3 {"IsServer":false})", R"(player 2 {"ChangeHost":1})"));
    EXPECT_EQ(trainee.FindPlayer(1)->properties, (RoomTable{{"IsServer", true}}));
}

TEST_F(RoomsProgramTest, AFlooderIsClosedWithItsReasonLongBeforeItCostsTheClassAnything) {
    Member& trainer = Enter();
    Member& trainee = Enter();
    // Large events run into the limit on bytes first, and events of size 0 into the one on
    // messages.
    const std::vector<std::pair<std::size_t, std::string>> floods = {
        {RoomFlooder::kEventSize, "it sends more bytes a second than it may"},
        {0, "it sends more messages a second than it may"},
    };
    const SendBudget budget;
    // The time in which an emptied budget is full again: the slower of bytes and messages, plus
    // half a second to spare.
    const auto refill = std::chrono::duration<double>(
        std::max(budget.burstBytes / budget.bytesPerSecond, budget.burstMessages / budget.messagesPerSecond) + 0.5);
    const auto relayed = [&] { return trainee.Traffic().in.messages; };
    for (const auto& [eventSize, reason] : floods) {
        const std::int64_t before = relayed();
        const RoomFlooder flooder(Settings(), "class", eventSize);
        ASSERT_TRUE(PumpUntil(queue, [&] { return flooder.Ending().has_value(); }));
        EXPECT_TRUE(flooder.Entered());
        EXPECT_EQ(flooder.Ending()->cause, CloseCause::ByPeer);
        EXPECT_EQ(flooder.Ending()->reason, reason);

        // Everything that the flooder got through comes ahead of its leaving.
        EXPECT_TRUE(PumpUntil(queue, [&] { return trainer.Players().size() == 2 && trainee.Players().size() == 2; }));
        // One event each way shows that the class still works, with both members in the room and
        // their events arriving.
        trainer.SendTo(trainee.LocalPlayer().actor, 50, {{"value", 3}});
        trainee.SendTo(trainer.LocalPlayer().actor, 73, {{"value", "Training,Waiting"}});
        EXPECT_TRUE(PumpUntil(queue, [&] {
            return trainee.content.GetInt("value") == 3 && trainer.content.GetText("value") == "Training,Waiting";
        }));
        // Taken after the flooder's leaving was seen, so that nothing of the first visit is
        // counted towards the second.
        const std::int64_t flood = relayed() - before;
        const auto flooded = std::chrono::steady_clock::now();

        // Coming back at once, it starts where it stopped; only time refills its budget, at its rate, for as long as
        // the new connection takes to come in, which a slow build stretches.
        const RoomFlooder again(Settings(), "class", eventSize);
        ASSERT_TRUE(PumpUntil(queue, [&] { return again.Ending().has_value(); }));
        EXPECT_TRUE(PumpUntil(queue, [&] { return trainee.Players().size() == 2; }));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - flooded).count();
        const double refilled = seconds * (eventSize == 0 ? budget.messagesPerSecond
                                                          : budget.bytesPerSecond / static_cast<double>(eventSize));
        // Had the first visit brought 1000 messages and the time since then refilled 50, the
        // second would have to bring fewer than 1000 / 2 + 50 = 550. A budget that started full
        // with each connection would bring about 1000 again.
        EXPECT_LT(static_cast<double>(relayed() - before - flood), static_cast<double>(flood) / 2 + refilled) << reason;
        // Lets the budget fill up while the queue is still served, so that the next kind of flood
        // starts from a full one.
        const auto rested = std::chrono::steady_clock::now() + refill;
        PumpUntil(queue, [&] { return std::chrono::steady_clock::now() > rested; });
    }
    // All that the trainee received in the whole test, flood included, is less than half of what
    // may pile up for one member.
    EXPECT_LT(trainee.Traffic().in.bytes, kMaxBacklog / 2);
}

TEST(SendAllowance, AllowsItsRateAndItsBurstAndNothingMore) {
    const SendBudget budget{.bytesPerSecond = 1000, .burstBytes = 3000, .messagesPerSecond = 10, .burstMessages = 5};
    const SendAllowance::Clock::time_point start;
    const auto at = [&](double seconds) {
        return start +
               std::chrono::duration_cast<SendAllowance::Clock::duration>(std::chrono::duration<double>(seconds));
    };
    const std::string_view bytes = "it sends more bytes a second than it may";
    const std::string_view messages = "it sends more messages a second than it may";

    SendAllowance steady(budget, start);
    // 100 bytes every 0.1 seconds is 1000 bytes and 10 messages a second, exactly both rates. It
    // must hold for all 1000 ticks, without a slow drift into refusal.
    for (int tick = 1; tick <= 1000; ++tick) ASSERT_EQ(steady.Spend(100, at(tick * 0.1)), std::nullopt) << tick;

    SendAllowance idle(budget, start);
    // An hour at 1000 bytes a second would be 3.6 million bytes, but no more than the burst of
    // 3000 is saved up, so one further byte at the same moment is refused.
    EXPECT_EQ(idle.Spend(3000, at(3600)), std::nullopt);
    EXPECT_EQ(idle.Spend(1, at(3600)), bytes);
    // A refusal is final: another hour later even an empty message gets the same reason.
    EXPECT_EQ(idle.Spend(0, at(7200)), bytes);

    SendAllowance chatty(budget, start);
    // Messages without bytes still use up the burst of 5, and the sixth at the same moment is
    // refused for their number.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(chatty.Spend(0, start), std::nullopt);
    EXPECT_EQ(chatty.Spend(0, start), messages);

    SendAllowance refilled(budget, start);
    EXPECT_EQ(refilled.Spend(3000, start), std::nullopt);
    // The burst is spent at the start, and half a second brings back 0.5 * 1000 = 500 bytes.
    // Exactly that much passes, and one byte more does not.
    EXPECT_EQ(refilled.Spend(500, at(0.5)), std::nullopt);
    EXPECT_EQ(refilled.Spend(1, at(0.5)), bytes);
}

}  // namespace
}  // namespace orvale

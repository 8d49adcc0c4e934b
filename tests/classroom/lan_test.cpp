/*
 * Follows a host and its trainees on the LAN from the first announcement through the proof of the
 * shared key to leaving and coming back. A host announces itself by broadcast; a trainee connects
 * to the address it heard and is linked once the handshake has succeeded. The tests put forged and
 * absent hosts, a differing key, taken ports and restarts in the way of this. Lan(), Messages()
 * and the settings belong to the participant in use, so the tests choose a side with Use, or by
 * waiting on it, before they call them.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "classroom/lan/project_network_manager.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/room/client_connector.h"
#include "classroom/roster/user_list_view_controller.h"
#include "content/cloud/s3_connection.h"
#include "content/resources/resource_manager.h"
#include "engine/neighbours.h"
#include "platform/lan/lan_handshake.h"
#include "tests/support/classroom_fixture.h"
#include "tests/support/free_port.h"
#include "tests/support/lan_intruder.h"
#include "tests/support/lan_strangers.h"

namespace orvale {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Gives the manager of the participant in use at the moment of the call, so a reference to it
// should not be kept across Use.
ProjectNetworkManager& Lan() {
    return *ProjectNetworkManager::Instance();
}

class LanManagerTest : public testing::Test {
protected:
    Participant& Add(Constants::App role) {
        Participant& added = classroom.Add(role);
        // Adding a participant makes it the current one, so these lines write to its own settings
        // and not to those of the participant added before.
        ClassroomSettings::Get().lanPort = port;
        ClassroomSettings::Get().discovery = discovery;
        return added;
    }

    void Connect() {
        host.Use();
        ASSERT_TRUE(Lan().StartAsHost());
        trainee.Use();
        ASSERT_TRUE(Lan().StartAsClient());
        // The host counts itself as connection 0, so the first trainee is connection 1 and makes
        // two.
        ASSERT_TRUE(classroom.Until(host, [] { return Lan().ConnectionIds().size() == 2; }));
        // The trainee may notice the link later than the host does, so both sides are awaited. The
        // trainee is current when this returns.
        ASSERT_TRUE(classroom.Until(trainee, NetworkUtility::IsLinkUp));
    }

    // The ports have to be declared before host and trainee, because the initialisers of those two
    // call Add, which reads them.
    const std::uint16_t port = FreeUdpPort();
    // The broadcast address of the loopback network keeps the announcements on this machine, and
    // the short interval keeps the waits short.
    const DiscoverySettings discovery{
        .port = FreeUdpPort(), .address = "127.255.255.255", .interval = std::chrono::milliseconds(20)};
    ClassroomFixture classroom{Transport::Lan};
    Participant& host = Add(Constants::App::Control);
    Participant& trainee = Add(Constants::App::Client);
};

TEST_F(LanManagerTest, ATraineeKeepsToTheFirstHostItHearsAndLearnsItsContentServer) {
    // The trainee was added last and is current here. Its content URL is made from this port and
    // the address at which it heard the host, with the ::ffff: prefix taken off.
    ClassroomSettings::Get().contentPort = 8080;
    Connect();
    EXPECT_FALSE(Lan().Discovery().IsRunning());
    EXPECT_EQ(ResourceManager::Get().p2pUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(neighbours::LanHostAddress(), "::ffff:127.0.0.1:8080");
    // The trainee is linked already, so an announcement from another address must not change where
    // it belongs.
    Lan().Discovery().OnReceivedBroadcast("::ffff:127.0.0.2");
    EXPECT_EQ(Lan().networkAddress, "::ffff:127.0.0.1");

    Messages().userName->Send("first");
    Messages().userName->Send("second");
    // Sent after both names, so its arrival tells that they have been received too.
    Messages().packageName->Send();
    ASSERT_TRUE(classroom.Until(host, [] { return !Messages().packageName->GetConnectionIds().empty(); }));
    // The host is current after the wait above. Starting it once more reports success and leaves
    // its roster and connections as they were.
    EXPECT_TRUE(Lan().StartAsHost());
    EXPECT_EQ(ResourceManager::Get().p2pUrl.find("8080"), std::string::npos);
    ASSERT_EQ(UserListViewController::Instance()->Entries().size(), 1u);
    // The roster keeps the name a trainee gave first, while the message's own values hold the
    // latest for connection 1.
    EXPECT_EQ(UserListViewController::Instance()->Entries().front().name, "first");
    EXPECT_EQ(Messages().userName->values.at(1), "second");

    trainee.Use();
    Lan().StopClient();
    ASSERT_TRUE(classroom.Until(host, [] { return Lan().ConnectionIds().size() == 1; }));
    EXPECT_THAT(UserListViewController::Instance()->Entries(), IsEmpty());
    EXPECT_THAT(Messages().userName->values, IsEmpty());
    EXPECT_THAT(Messages().packageName->GetConnectionIds(), IsEmpty());
    // The trainee left of its own accord, so it is shown no notice of a lost connection.
    EXPECT_FALSE(trainee.Shows("接続が切断されました"));
}

TEST_F(LanManagerTest, AForgedHostGetsNothingAndTheTraineeGoesOnToTheRealOne) {
    trainee.Use();
    ASSERT_TRUE(Lan().StartAsClient());
    // Takes the port on which the trainee will look for the announced host.
    auto intruder = LanIntruder::Host(port);
    ASSERT_TRUE(intruder);
    LanDiscovery forged{MainQueue()};
    ASSERT_TRUE(forged.StartAnnouncing(discovery));
    // Zoom in, which would have it send its view at once; end the scenario; quit.
    PayloadWriter zoom;
    zoom.WritePacked(1);
    const std::vector<std::pair<std::uint16_t, Bytes>> commands = {
        {static_cast<int>(MsgType::SendTextureType), zoom.Data()},
        {static_cast<int>(MsgType::ApplicationQuit), {}},
        {static_cast<int>(MsgType::Disconnect), {}}};
    // The condition also gives the intruder its turns: it acts as a host on every check, until the
    // trainee has written the address off.
    ASSERT_TRUE(classroom.Until(trainee,
                                [&] { return intruder->PoseAsHost(commands) && Lan().IsRefused("::ffff:127.0.0.1"); }));
    forged.Stop();
    EXPECT_TRUE(classroom.Until(trainee, [&] { return intruder->Service() && intruder->WasDropped(); }));
    // All that the forged host learned is the trainee's opening share of the handshake. Names and
    // other messages wait until the host has proved the key.
    ASSERT_EQ(intruder->received.size(), 1u);
    EXPECT_EQ(intruder->received.front().first, LanHandshake::kTraineeShare);
    EXPECT_THAT(trainee.TakeMessages(), IsEmpty());
    EXPECT_FALSE(trainee.world.QuitRequested() || trainee.Shows("アプリケーションを終了しています"));
    EXPECT_FALSE(trainee.Shows("接続が切断されました"));
    EXPECT_TRUE(Lan().Discovery().IsRunning());
    EXPECT_TRUE(Lan().networkAddress.empty());
    // Gives up the port, which the real host needs below.
    intruder.reset();

    // On one machine the intruder and the host share an address, which the trainee avoids for a while.
    trainee.RunSeconds(31);
    host.Use();
    ASSERT_TRUE(Lan().StartAsHost());
    ASSERT_TRUE(classroom.Until(host, [] { return Lan().ConnectionIds().size() == 2; }));
    ASSERT_TRUE(classroom.Until(trainee, NetworkUtility::IsLinkUp));
    Messages().userName->Send("real");
    EXPECT_TRUE(classroom.Until(host, [] { return Messages().userName->values.contains(1); }));
}

// Strangers who announce hosts where nothing answers, from many addresses and as often as the real one, delay the
// trainee by seconds: it tries what it hears side by side, and each stranger only once.
class ForgedAnnouncementsFrom : public LanManagerTest, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(, ForgedAnnouncementsFrom, testing::Values(20, 100),
                         [](const auto& info) { return fmt::format("{}Addresses", info.param); });

TEST_P(ForgedAnnouncementsFrom, ManyAddressesKeepNoTraineeFromTheRealHost) {
    const ForgedAnnouncements forged(discovery, GetParam(), 50);
    trainee.Use();
    ASSERT_TRUE(Lan().StartAsClient());
    // The strangers are heard first, and being tried.
    ASSERT_TRUE(classroom.Until(trainee, [] { return Lan().Client().Attempts() >= 4; }));
    host.Use();
    ASSERT_TRUE(Lan().StartAsHost());
    // Real time is measured from the start of the real host, when at least four attempts at
    // strangers have been made.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(classroom.Until(trainee, NetworkUtility::IsLinkUp));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(Lan().Client().Connection().address, "::ffff:127.0.0.1");
    EXPECT_FALSE(Lan().Discovery().IsRunning());
}

// A forged announcement that leads to no host at all, or to one that hangs up before the handshake, is left like a
// host that failed the proof: the trainee offers no reconnection to it, listens on, and joins the real console.
class NeverProvenHost : public LanManagerTest, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(, NeverProvenHost, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "HangsUp" : "IsNotThere"; });

TEST_P(NeverProvenHost, IsLeftAndTheTraineeJoinsTheRealConsole) {
    trainee.Use();
    ASSERT_TRUE(Lan().StartAsClient());
    // Without the intruder nothing listens on the port, so the announcement leads nowhere.
    auto intruder = GetParam() ? LanIntruder::Host(port) : nullptr;
    LanDiscovery forged{MainQueue()};
    ASSERT_TRUE(forged.StartAnnouncing(discovery));
    ASSERT_TRUE(classroom.Until(
        trainee, [&] { return (!intruder || intruder->HangUp()) && Lan().IsRefused("::ffff:127.0.0.1"); }));
    forged.Stop();
    // Makes sure that connections were in fact made and hung up; without this, the case could pass
    // as a second run of the absent host.
    if (intruder) EXPECT_GT(intruder->hungUp, 0);
    intruder.reset();
    // The notice is meant for a host that was really joined, and this one never got that far.
    EXPECT_FALSE(trainee.Shows("接続が切断されました"));
    EXPECT_TRUE(Lan().Discovery().IsRunning());
    EXPECT_TRUE(Lan().networkAddress.empty());

    // Outlasts the time for which the refused address is avoided, since the real host on this
    // machine has the same one.
    trainee.RunSeconds(31);
    host.Use();
    ASSERT_TRUE(Lan().StartAsHost());
    ASSERT_TRUE(classroom.Until(host, [] { return Lan().ConnectionIds().size() == 2; }));
    ASSERT_TRUE(classroom.Until(trainee, NetworkUtility::IsLinkUp));
    EXPECT_FALSE(trainee.Shows("接続が切断されました"));
}

TEST_F(LanManagerTest, ATraineeOfAnotherAccountIsNotAdmitted) {
    trainee.Use();
    // Gives the trainee a key derived from another secret for the same user, while the host keeps
    // the key of the class.
    S3Connection::Instance()->classroomKey = AccountKey::Derive(ClassAccount::kUser, "a guess");
    host.Use();
    ASSERT_TRUE(Lan().StartAsHost());
    trainee.Use();
    ASSERT_TRUE(Lan().StartAsClient());
    ASSERT_TRUE(classroom.Until(trainee, [&] { return Lan().IsRefused("::ffff:127.0.0.1"); }));
    EXPECT_FALSE(trainee.Shows("接続が切断されました"));
    EXPECT_TRUE(Lan().Discovery().IsRunning());
    // There is no link, so this name must not reach the host, neither now nor by being kept for
    // later.
    Messages().userName->Send("stranger");
    host.Use();
    // Connection 0 is the host itself, so nobody else was admitted.
    EXPECT_THAT(Lan().ConnectionIds(), ElementsAre(0));
    EXPECT_THAT(host.TakeMessages(), IsEmpty());
    EXPECT_THAT(UserListViewController::Instance()->Entries(), IsEmpty());
}

TEST_F(LanManagerTest, ATraineeComesBackToAHostThatWasRestartedAndIntroducesItselfOnce) {
    Connect();
    std::vector<std::string> events;
    // Connect has left the trainee current, so these are the trainee's own events.
    Lan().onStopClientEvent.Subscribe([&] { events.emplace_back("stop"); });
    Lan().onStartClientEvent.Subscribe([&] { events.emplace_back("start"); });
    PopupManager::Instance()->onLanReconnected.Subscribe([&](const std::string&) { events.emplace_back("name"); });

    host.Use();
    Lan().StopHost();
    EXPECT_THAT(Lan().ConnectionIds(), IsEmpty());
    ASSERT_TRUE(Lan().StartAsHost());
    ASSERT_TRUE(classroom.Until(trainee, [&] { return trainee.Shows("接続が切断されました"); }));
    ASSERT_TRUE(classroom.UntilInTime(trainee, [] { return !PopupManager::Instance()->isOpen_mini; }));
    // Leaves time for a second restart or a repeated introduction, either of which would add to
    // the events.
    trainee.RunSeconds(6);
    EXPECT_THAT(events, ElementsAre("stop", "start", "name"));
    // The restarted host goes on counting its connections, so the trainee comes back as 2 and not
    // as 1.
    EXPECT_TRUE(classroom.Until(host, [] { return Messages().userName->values.contains(2); }));
}

// However a host that proved the key fails afterwards, strangers holding its slots or a restart, the trainee keeps
// coming back to it and never leaves it for a while.
TEST_F(LanManagerTest, AHostThatProvedTheKeyIsNeverLeft) {
    Connect();
    int refusals = 0;
    LanEndpoints::Get().client.onRefused.Subscribe([&](const LanConnection&, const std::string&) { ++refusals; });
    host.Use();
    Lan().StopHost();
    ASSERT_TRUE(classroom.UntilInTime(trainee, [&] { return refusals > 0; }));
    // An address that has not proved the key is written off after such a failure. This one proved
    // it in Connect, so the trainee keeps trying it and finds the host once it is back.
    EXPECT_FALSE(Lan().IsRefused("::ffff:127.0.0.1"));
    host.Use();
    ASSERT_TRUE(Lan().StartAsHost());
    EXPECT_TRUE(classroom.UntilInTime(trainee, NetworkUtility::IsLinkUp));
}

TEST_F(LanManagerTest, TheNameSenderSpeaksOnlyWhileTheLinkIsUp) {
    Node& sender = Node::Create("UserName");
    // The sender becomes active before there is a link and must send nothing then.
    sender.Add<UserNameSender>();
    Connect();
    // Becoming active is what makes the sender speak, so it is switched off and on again now that
    // the link is up.
    sender.SetActive(false);
    sender.SetActive(true);
    ASSERT_TRUE(classroom.Until(host, [] { return !Messages().userName->values.empty(); }));
    // Just one message may arrive; a name held back from the first activation would make it two.
    EXPECT_THAT(host.TakeMessages(), ElementsAre(testing::StartsWith("59 ")));
}

TEST_F(LanManagerTest, AttemptsThatFailAtOnceAreSpacedOut) {
    int attempts = 0;
    Lan().onStartClientEvent.Subscribe([&] { ++attempts; });
    // No connection can be begun to such an address, so an attempt fails at once. Being listed as
    // proven keeps the trainee at it instead of leaving the host.
    Lan().networkAddress = "nowhere";
    Lan().provenHosts = {"nowhere"};
    Lan().StartClient();
    trainee.RunSeconds(2.5);
    // Three attempts in 2.5 s fit one at the start and one after each full second. Without the
    // spacing, an attempt could follow on every frame.
    EXPECT_EQ(attempts, 3);
}

TEST_F(LanManagerTest, TheConnectorTriesAgainWhileTheSearchCannotBegin) {
    ASSERT_TRUE(Lan().StartAsClient());
    ClientConnectorSelector::Create().EnableClientConnection(true);
    trainee.RunSeconds(6);
    Lan().Discovery().StopBroadcast();
    // Counted from the start of the connector this ends at 9.5 s, with the search still off, and
    // the next run ends at 10.5 s, with it on again. The connector therefore resumes the search at
    // its next try and not as soon as it stops.
    trainee.RunSeconds(3.5);
    EXPECT_FALSE(Lan().Discovery().IsRunning());
    trainee.RunSeconds(1);
    EXPECT_TRUE(Lan().Discovery().IsRunning());
}

TEST_F(LanManagerTest, AHostWhosePortIsTakenStartsNothing) {
    Connect();
    // The new participant gets the same port as the host that is already running and becomes the
    // current one.
    Add(Constants::App::Control);
    EXPECT_FALSE(Lan().StartAsHost());
    // A failed start must leave no half-started state behind: neither an active network nor
    // announcements of a host that cannot be joined.
    EXPECT_FALSE(Lan().IsNetworkActive() || Lan().Discovery().IsRunning());
}

TEST_F(LanManagerTest, ADisconnectQuitsEvenBehindAnotherPopup) {
    Connect();
    // The trainee is current here, so this popup is open on its screen when the disconnect
    // arrives.
    PopupManager::Instance()->CallPopup("[注意]", "another", "OK");
    host.Use();
    Messages().disconnect->Send(1);
    ASSERT_TRUE(classroom.Until(trainee, [&] { return trainee.Shows("アプリケーションを終了しています"); }));
    // The quit follows about three seconds after the notice: not yet at 2.9 s, but by 3.1 s. The
    // network is already down in between.
    trainee.RunSeconds(2.9);
    EXPECT_FALSE(Lan().IsNetworkActive() || trainee.world.QuitRequested());
    trainee.RunSeconds(0.2);
    EXPECT_TRUE(trainee.world.QuitRequested());
}

}  // namespace
}  // namespace orvale

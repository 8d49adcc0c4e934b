#include <gtest/gtest.h>

#include <thread>

#include "classroom/popups/popup_manager.h"
#include "classroom/room/client_connector.h"
#include "classroom/room/connection_status.h"
#include "classroom/room/custom_properties.h"
#include "classroom/room/photon_network_assistant.h"
#include "classroom/room/photon_network_manager.h"
#include "classroom/room/photon_utility.h"
#include "classroom/room/ping_status.h"
#include "classroom/roster/connected_users.h"
#include "classroom/roster/user_list_view_controller.h"
#include "content/cloud/s3_connection.h"
#include "engine/common.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/settings/settings.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"
#include "tests/support/classroom_fixture.h"

namespace orvale {
namespace {

using namespace PhotonCustomPropertiesConst;
using namespace PhotonCustomPropertiesManager;
using Lines = std::vector<std::string>;
using Mode = Constants::ClientTrainingMode;
using Constants::QualityMode;

bool InRoom() {
    return RoomService().InRoom();
}

auto ModeIs(Mode mode) {
    return [mode] { return Settings::Get().TrainingMode == mode; };
}

auto Listed(std::size_t count) {
    return [count] { return UserListViewController::Instance()->Entries().size() == count; };
}

class RoomTest : public testing::Test {
protected:
    // Of the current world.
    void WatchHooks() {
        PhotonNetworkAssistant& assistant = PhotonNetworkAssistant::Instance();
        const auto note = [this](std::string name) { return [this, name] { hooks.push_back(name); }; };
        assistant.CallStart = [this](const std::string& room) { hooks.push_back("call " + room); };
        assistant.CallKill = note("kill");
        assistant.GazeDirectionShowCheck = note("gaze");
        assistant.HostProjectionStart = note("projection");
        assistant.ClientChangeSelf_MessageSelect = note("self");
        assistant.ClientChangeSelf_MessageFailure = note("failure");
        assistant.ClientChangeGroup_MessageWait = note("group");
    }

    Participant& AddWatchedTrainee() {
        Participant& trainee = classroom.Add(Constants::App::Client);
        PhotonNetworkManager::Instance().RoomName = ClassroomFixture::kRoom;
        RoomService().SetNickname("watched");
        WatchHooks();
        return trainee;
    }

    bool UntilShown(Participant& where, std::string_view piece) {
        return classroom.Until(where, [&] { return where.Shows(piece); });
    }

    Lines hooks;
    ClassroomFixture classroom;
};

TEST_F(RoomTest, ALateTraineeReportsItselfAndCatchesUp) {
    Participant& trainer = classroom.AddTrainer();
    Entry(KIND_ROOM, TAG_CALL_ROOM, "talk");
    Entry(KIND_ROOM, TAG_GAZE_DIRECTION, "gazeShow,0,0,0,1");
    Entry(KIND_ROOM, TAG_HOST_PROJECTION, "on");
    Erase(KIND_ROOM, TAG_HOST_PROJECTION);
    EXPECT_EQ(RoomProperties().GetText(TAG_ROOM_CUSTOM), "FROM CreateRoom");
    Participant& playing = classroom.AddTrainee("playing");
    ASSERT_TRUE(classroom.Settle(trainer, playing));
    EXPECT_EQ(trainer.TakeMessages(), (Lines{"66 false", "73 Training,Waiting", "66 false"}));

    Participant& late = AddWatchedTrainee();
    late.GoTo("Deze");
    PhotonNetworkManager::Instance().StartAsClient();
    ASSERT_TRUE(classroom.Until(late, InRoom));
    EXPECT_EQ(hooks, (Lines{"call talk", "gaze"}));
    EXPECT_TRUE(late.Shows("研修ルーム<class> : 接続中"));
    late.id = RoomService().LocalPlayer().actor;
    ASSERT_TRUE(classroom.Settle(trainer, late));
    EXPECT_EQ(UserListViewController::Instance()->Find(late.id)->Label(), "watched:再生中");
    EXPECT_EQ(ConnectedUserManager::Instance().GetConnectedUserInfo(late.id)->Name(), "watched");

    late.Use();
    Settings::Get().TrainingMode = Mode::Self;
    PhotonNetworkManager::Instance().LeaveRoom();
    ASSERT_TRUE(classroom.Until(trainer, Listed(1)));
    EXPECT_EQ(Messages().scenarioPlayFlag->playFlag.at(late.id), "false");
    EXPECT_EQ(ConnectedUserManager::Instance().GetConnectedUserInfo(late.id), nullptr);
    ASSERT_TRUE(classroom.Until(late, [] { return Scenes().ActiveName() == "Deze_pre_input"; }));
    EXPECT_EQ(RoomService().State(), RoomClientState::Connected);
    EXPECT_EQ(hooks.back(), "kill");
}

TEST_F(RoomTest, TraineesFollowTheTrainerOutAndIn) {
    Participant& first = classroom.AddTrainer();
    Participant& master = classroom.AddTrainee("a");
    Participant& trainee = classroom.AddTrainee("b");
    WatchHooks();
    Messages().communicationResponseBehaviour->Entry([this](const std::string& words) { hooks.push_back(words); });

    first.Use();
    PopupManager::Instance()->OnClickReturnSignin();
    ASSERT_TRUE(classroom.Until(master, ModeIs(Mode::Self)));
    ASSERT_TRUE(classroom.Until(trainee, ModeIs(Mode::Self)));
    EXPECT_TRUE(trainee.Shows("ホストが退室したので"));
    EXPECT_FALSE(Messages().clientStatusMessanger->Send("nobody listens"));
    EXPECT_EQ(std::exchange(hooks, {}), (Lines{"self", "kill", "call,start,"}));

    Participant& second = classroom.AddTrainer();
    EXPECT_TRUE(Listed(2)());
    EXPECT_FALSE(second.Shows("[注意]"));
    ASSERT_TRUE(classroom.Until(trainee, ModeIs(Mode::Group)));
    EXPECT_TRUE(trainee.Shows("ホストが入室したので"));
    EXPECT_EQ(hooks.front(), "group");
    trainee.RunSeconds(5.1);
    EXPECT_FALSE(trainee.Shows("[通知]"));

    Messages().controlAppExit->isDone = true;
    second.Use();
    RoomService().Disconnect();
    ASSERT_TRUE(classroom.Until(trainee, [] { return !RoomService().Master()->nickname.empty(); }));
    EXPECT_TRUE(ModeIs(Mode::Group)());
}

TEST_F(RoomTest, TheRoomIsHandedOverAndBack) {
    Participant* holder = &classroom.AddTrainer();
    Participant& trainee = classroom.AddTrainee("a");
    Participant* heir = &classroom.AddTrainer();
    EXPECT_TRUE(heir->Shows("既にホストが存在しています。"));

    for (int round = 0; round < 2; ++round, std::swap(holder, heir)) {
        ASSERT_TRUE(heir->Press("入室"));
        ASSERT_TRUE(UntilShown(*holder, "別の場所で同アカウントによるサインインがありました。"));
        EXPECT_EQ(RoomService().State(), RoomClientState::Disconnected);
        EXPECT_TRUE(Listed(0)());
        // The trainee already counts two in the second round, before it has seen the heir come in.
        heir->Use();
        const int heirActor = RoomService().LocalPlayer().actor;
        ASSERT_TRUE(classroom.Until(
            trainee, [&] { return RoomService().Players().size() == 2 && RoomService().FindPlayer(heirActor); }));
        EXPECT_EQ(RoomProperties().GetInt(TAG_CHANGE_HOST), -1);
        EXPECT_TRUE(ModeIs(Mode::Group)());
        EXPECT_FALSE(trainee.Shows("[通知]"));

        ASSERT_TRUE(classroom.Settle(*heir, trainee));
        EXPECT_TRUE(RoomService().IsMaster());
        EXPECT_TRUE(Listed(1)());
        EXPECT_FALSE(heir->Shows("[注意]"));
    }
}

TEST_F(RoomTest, ASecondTrainerMayLeaveInstead) {
    Participant& first = classroom.AddTrainer();
    Participant& second = classroom.AddTrainer();
    ASSERT_TRUE(second.Press("退室"));
    ASSERT_TRUE(classroom.Until(second, [] { return RoomService().State() == RoomClientState::Connected; }));
    EXPECT_FALSE(second.Shows("[注意]"));
    ASSERT_TRUE(classroom.Until(first, [] { return RoomService().Players().size() == 1; }));
    EXPECT_TRUE(RoomService().IsMaster());
}

TEST_F(RoomTest, BothSidesComeBackAfterAnOutage) {
    Participant& trainer = classroom.AddTrainer();
    Participant& trainee = classroom.AddTrainee("a");
    WatchHooks();
    int attempts = 0;
    PhotonNetworkManager::Instance().onStartClientEvent.Subscribe([&] { ++attempts; });
    ASSERT_TRUE(classroom.Settle(trainer, trainee));
    Messages().scenarioIDSend->Send(trainee.id, "name,cut-short");

    classroom.server.Stop();
    ASSERT_TRUE(UntilShown(trainer, "再接続します。"));
    ASSERT_TRUE(UntilShown(trainee, "再接続します。"));
    int frames = 0;
    ASSERT_TRUE(classroom.Until(
        trainee, [&] { return ++frames > 30 && RoomService().State() == RoomClientState::Disconnected; }));
    EXPECT_EQ(attempts, 1);

    classroom.server.Start();
    ASSERT_TRUE(trainer.RunUntil(InRoom));
    EXPECT_FALSE(trainer.Shows("[切断]"));
    EXPECT_TRUE(Messages().readyToPlayScenario->readyFlag.empty());
    ASSERT_TRUE(classroom.UntilInTime(trainee, [] { return RoomService().State() >= RoomClientState::JoiningRoom; }));
    ASSERT_TRUE(classroom.Until(trainee, InRoom));
    trainee.RunSeconds(2);
    EXPECT_FALSE(trainee.Shows("[切断]"));
    EXPECT_EQ(hooks.back(), "group");
    EXPECT_TRUE(classroom.Until(trainer, Listed(1)));
}

TEST_F(RoomTest, ATraineeBackBeforeItsTrainerWaitsForTheRoom) {
    Participant& trainer = classroom.AddTrainer();
    Participant& trainee = classroom.AddTrainee("a");
    WatchHooks();
    classroom.server.Stop();
    ASSERT_TRUE(UntilShown(trainer, "再接続します。"));
    ASSERT_TRUE(UntilShown(trainee, "再接続します。"));

    // Five seconds of the trainee's time, in which its trainer does not come back.
    classroom.server.Start();
    int frames = 0;
    ASSERT_TRUE(trainee.RunUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ++frames > 5 * 64;
    }));
    EXPECT_FALSE(InRoom());
    EXPECT_EQ(std::ranges::count(hooks, "failure"), 0);

    ASSERT_TRUE(classroom.UntilInTime(trainee, InRoom));
    ASSERT_TRUE(classroom.UntilInTime(trainee, [&] { return !hooks.empty() && hooks.back() == "group"; }));
    EXPECT_EQ(std::ranges::count(hooks, "failure"), 0);
    EXPECT_TRUE(classroom.Until(trainer, Listed(1)));
}

TEST_F(RoomTest, AReconnectionWithoutARoomEndsInSelfStudy) {
    Participant& trainee = AddWatchedTrainee();
    Settings::Get().TrainingMode = Mode::Group;
    PopupManager::Instance()->CallPopupMini("[切断]", "lost", Reconnect::Yes);
    ASSERT_TRUE(classroom.UntilInTime(trainee, [&] { return trainee.Shows("再接続に失敗しました。自習モード"); }));
    EXPECT_EQ(hooks, Lines{"failure"});
    trainee.RunSeconds(5.1);
    EXPECT_FALSE(PopupManager::Instance()->isOpen_mini);
}

TEST_F(RoomTest, AReconnectionLeavesARoomWithoutATrainer) {
    Participant& trainer = classroom.AddTrainer();
    Participant& stays = classroom.AddTrainee("stays");
    trainer.Use();
    PopupManager::Instance()->OnClickReturnSignin();
    ASSERT_TRUE(classroom.Until(stays, ModeIs(Mode::Self)));

    Participant& trainee = AddWatchedTrainee();
    PopupManager::Instance()->CallPopupMini("[切断]", "lost", Reconnect::Yes);
    ASSERT_TRUE(classroom.Until(trainee, InRoom));
    trainee.RunSeconds(1.1);
    EXPECT_TRUE(classroom.Until(trainee, ModeIs(Mode::Self)));
    EXPECT_FALSE(InRoom());
}

TEST_F(RoomTest, AFailedJoinIsRepeatedOncePerRoomList) {
    Participant& occupant = classroom.Add(Constants::App::Control);
    RoomClient other(occupant.world.Queue());
    other.onReady.Subscribe([&] { other.CreateRoom("dev_class", {.maxPlayers = 1}); });
    other.Connect(classroom.server.ClientSettings());
    ASSERT_TRUE(classroom.Until(occupant, [&] { return other.InRoom(); }));

    Participant& trainee = AddWatchedTrainee();
    Settings::Get().Env = Constants::ENV::DEV;
    Lines refusals;
    RoomService().onJoinFailed.Subscribe([&](RoomRefusal refusal) { refusals.emplace_back(ToString(refusal)); });
    PhotonNetworkManager::Instance().StartAsClient();
    ASSERT_TRUE(classroom.Until(trainee, [&] { return refusals.size() == 2; }));
    EXPECT_EQ(refusals.back(), ToString(RoomRefusal::Full));
    EXPECT_EQ(RoomService().State(), RoomClientState::InLobby);
    EXPECT_TRUE(ModeIs(Mode::Self)());
    EXPECT_THROW(PhotonUtility::GetSendOptions(3), std::invalid_argument);
}

// A stranger has what every install has, and nothing of the account: it comes first, calls itself the trainer and asks
// for the room, and the classroom goes on without it.
TEST_F(RoomTest, AStrangerNeitherHoldsNorTakesTheRoom) {
    Participant& outside = classroom.Add(Constants::App::Control);
    RoomClient stranger(outside.world.Queue());
    RoomServiceSettings settings = classroom.server.ClientSettings();
    settings.key = AccountKey::Derive(ClassAccount::kUser, "a guess");
    std::vector<int> heard;
    stranger.onEvent.Subscribe([&](const RoomEvent& event) { heard.push_back(event.code); });
    stranger.SetLocalProperties({{PROP_KEY_IS_SERVER, true}});
    stranger.onReady.Subscribe(stranger, [&] { stranger.CreateRoom(ClassroomFixture::kRoom); });
    stranger.Connect(settings);
    ASSERT_TRUE(classroom.Until(outside, [&] { return stranger.InRoom(); }));

    Participant& trainer = classroom.AddTrainer();
    Participant& trainee = classroom.AddTrainee("a");
    ASSERT_TRUE(classroom.Settle(trainer, trainee));
    EXPECT_EQ(RoomService().Master()->actor, trainer.id);
    EXPECT_EQ(PhotonUtility::GetServerPlayerId(), trainer.id);

    outside.Use();
    stranger.SetRoomProperties({{TAG_CHANGE_HOST, stranger.LocalPlayer().actor}});
    stranger.SendToOthers(static_cast<std::uint8_t>(MsgType::ClientStatusMessanger), {});
    stranger.onReady.Unsubscribe(stranger);
    stranger.LeaveRoom();
    ASSERT_TRUE(classroom.Until(outside, [&] { return stranger.State() == RoomClientState::Connected; }));
    stranger.JoinRoom(ClassroomFixture::kRoom);
    ASSERT_TRUE(classroom.Until(outside, [&] { return stranger.State() == RoomClientState::Connected; }));

    ASSERT_TRUE(classroom.Settle(trainer, trainee));
    trainer.Use();
    EXPECT_TRUE(RoomService().IsMaster());
    EXPECT_FALSE(PhotonNetworkManager::Instance().lostAuthority);
    EXPECT_EQ(RoomService().Players().size(), 2u);
    EXPECT_TRUE(heard.empty());
}

// Nobody signed in holds no key, and falls back to self-study as after any failed join. A headset that changes hands
// keeps its connection, and enters with the account that signed in last.
TEST_F(RoomTest, ATraineeEntersOnlyWithTheKeyOfTheAccount) {
    classroom.AddTrainer();
    Participant& trainee = AddWatchedTrainee();
    PhotonNetworkManager& connection = PhotonNetworkManager::Instance();
    AccountKey& key = S3Connection::Instance()->classroomKey;
    Lines refusals;
    RoomService().onJoinFailed.Subscribe([&](RoomRefusal refusal) { refusals.emplace_back(ToString(refusal)); });

    key = {};
    connection.StartAsClient();
    ASSERT_TRUE(classroom.Until(trainee, [&] { return !refusals.empty(); }));
    EXPECT_EQ(refusals.front(), ToString(RoomRefusal::NotAdmitted));
    EXPECT_TRUE(ModeIs(Mode::Self)());

    const AccountKey otherAccount = AccountKey::Derive(ClassAccount::kUser, "another account's");
    for (const auto& [next, outcome] :
         {std::pair(otherAccount, std::string(ToString(RoomRefusal::NotFound))), {ClassAccount::Key(), "entered"}}) {
        ASSERT_TRUE(classroom.Until(trainee, [] { return RoomService().State() == RoomClientState::InLobby; }));
        refusals.clear();
        key = next;
        connection.StartAsClient();
        connection.JoinRoom(connection.Room());
        ASSERT_TRUE(classroom.Until(trainee, [&] { return InRoom() || !refusals.empty(); }));
        EXPECT_EQ(InRoom() ? "entered" : refusals.front(), outcome);
    }
    EXPECT_EQ(RoomService().Master()->nickname, "");
}

// A trainer without the key is told, as of a lost room, and asks no more: every request would be refused alike.
TEST_F(RoomTest, ATrainerWithoutTheKeyIsToldOnceAndAsksNoMore) {
    Lines refused;
    const Log::Tap tap([&](Log::Level, std::string_view line) {
        if (Contains(line, "研修ルームに入室できません")) refused.emplace_back(line);
    });
    Participant& trainer = classroom.Add(Constants::App::Control);
    S3Connection::Instance()->classroomKey = {};
    PhotonNetworkManager::Instance().RoomName = "Class";
    PhotonNetworkManager::Instance().StartAsHost();
    ASSERT_TRUE(UntilShown(trainer, PopupManager::DISCONNECT_PHOTON_MESSAGE));

    int frames = 0;
    ASSERT_TRUE(classroom.UntilInTime(trainer, [&] { return ++frames > 12 * 32; }));
    EXPECT_FALSE(RoomService().InRoom());
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(Contains(refused.front(), "研修ルームに入室できません : ルーム=[class] : 理由=[" +
                                              std::string(ToString(RoomRefusal::NotAdmitted)) + "]"))
        << refused.front();
}

TEST_F(RoomTest, ThePingChoosesTheQuality) {
    Participant& trainer = classroom.AddTrainer();
    Participant& trainee = classroom.Add(Constants::App::Client);
    PingStatus& ping = *PingStatus::Instance();
    for (const int sample : {80, 0, 120}) ping.Sample(sample);
    EXPECT_EQ(ping.mode, QualityMode::Normal);
    ping.Sample(101);
    EXPECT_DOUBLE_EQ(ping.average, 100.333);
    EXPECT_EQ(Settings::Get().Quality, QualityMode::Low);

    PhotonNetworkManager::Instance().RoomName = ClassroomFixture::kRoom;
    PhotonNetworkManager::Instance().StartAsClient();
    ASSERT_TRUE(classroom.Until(trainee, InRoom));
    ping.fromControlAutoFlg = false;
    for (int i = 0; i < 10; ++i) ping.Sample(45 + i % 2);
    std::string report;
    trainer.Use();
    Messages().clientStatusMessanger->Entry([&](int, const std::string& text) { report = text; });
    EXPECT_TRUE(classroom.Until(trainer, [&] { return report == "Network,Low:45.5"; })) << report;
}

class PopupTest : public testing::Test {
protected:
    ClassroomFixture classroom;
    Participant& trainee = classroom.Add(Constants::App::Client);
    PopupManager& popups = *PopupManager::Instance();
};

TEST_F(PopupTest, AnEndAlertLeadsBackAndReleasesTheScenario) {
    for (const auto& [pack, scene] :
         {std::pair("none", "Deze_pre_input"), {"selfmode", "Deze_pre_input"}, {"basics", "Tolvaney_login"}}) {
        Settings::Get().Pack = pack;
        trainee.GoTo("Deze");
        Common::Instance().GetNode().SetActive(true);
        InnerResourceManager::Instance().SetPlotObject({Data::Plot()});
        popups.ErrorAlert("[終了]", "over", "", "RETURN", AfterAlert::ReturnToInputScene);
        popups.OfferTakeOver("dropped");
        trainee.RunSeconds(2.9);
        EXPECT_TRUE(trainee.Shows("over"));
        EXPECT_FALSE(trainee.Shows("dropped"));
        trainee.RunSeconds(0.2);
        EXPECT_EQ(Scenes().ActiveName(), scene);
        EXPECT_TRUE(InnerResourceManager::Instance().Plots().empty());
        EXPECT_FALSE(Common::Instance().GetNode().Active());
    }
}

TEST_F(PopupTest, AButtonDoesWhatItsKindSays) {
    popups.CallPopup("t", "m", "OK");
    ASSERT_TRUE(trainee.Press("OK"));
    EXPECT_FALSE(popups.isOpen);

    Settings::Get().TrainingMode = Mode::Self;
    popups.CallPopup("t", "m", "Sign in", PopupManager::AUTHENTICATION_FAILE_TITLE);
    ASSERT_TRUE(trainee.Press("Sign in"));
    EXPECT_TRUE(ModeIs(Mode::Before)());

    popups.CallPopup("t", "m", "Quit", PopupManager::END_TITLE);
    popups.ErrorAlert("t", "taken over", "Fine", "RETURN", AfterAlert::Stay);
    ASSERT_TRUE(trainee.Press("Fine"));
    trainee.RunSeconds(3.1);
    EXPECT_FALSE(trainee.world.QuitRequested());
    EXPECT_FALSE(popups.isOpen);

    popups.CallPopup("t", "m", "Quit", PopupManager::END_TITLE);
    ASSERT_TRUE(trainee.Press("Quit"));
    EXPECT_TRUE(trainee.world.QuitRequested());
}

TEST_F(PopupTest, TheStatusShowsForThreeSecondsAfterAChange) {
    trainee.RunSeconds(2);
    ConnectionStatus::Instance()->SetStatus(ConnectionStatus::FAILURE_CONNECT);
    trainee.GoTo("Deze");
    trainee.RunSeconds(2);
    EXPECT_TRUE(trainee.Shows("未接続：インターネット接続がありません"));
    ConnectionStatus::Instance()->SetStatus(ConnectionStatus::FAILURE_CONNECT);
    trainee.RunSeconds(1.1);
    EXPECT_FALSE(trainee.Shows("未接続"));
}

}  // namespace
}  // namespace orvale

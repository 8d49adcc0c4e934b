#include <gtest/gtest.h>

#include "classroom/lan/lan_endpoints.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/room/ping_status.h"
#include "classroom/roster/connected_users.h"
#include "classroom/roster/user_list_view_controller.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/settings/settings.h"
#include "tests/support/classroom_fixture.h"

namespace orvale {
namespace {

using Lines = std::vector<std::string>;
using Constants::QualityMode;

class MessagesTest : public testing::TestWithParam<Transport> {
protected:
    void SetUp() override {
        Settle();
        trainer.TakeMessages();
        trainee.TakeMessages();
    }

    void Settle() { ASSERT_TRUE(classroom.Settle(trainer, trainee)); }
    // Leaves the trainee's world current.
    void Command(int code, std::string_view text) {
        trainer.Use();
        ASSERT_TRUE(Messages().FindServerMessage(static_cast<MsgType>(code))->SendText(trainee.id, text));
        Settle();
        trainee.Use();
    }
    std::string LabelAfter(const std::function<void()>& report) {
        trainee.Use();
        report();
        Settle();
        return UserListViewController::Instance()->Find(trainee.id)->Label();
    }
    auto Note(std::string what) {
        return [this, what](const auto&... text) { done.push_back((what + ... + text)); };
    }
    bool OverLan() const { return GetParam() == Transport::Lan; }

    ClassroomFixture classroom{GetParam()};
    Participant& trainer = classroom.AddTrainer();
    Participant& trainee = classroom.AddTrainee("seat:1");
    Lines done;
};

INSTANTIATE_TEST_SUITE_P(, MessagesTest, testing::Values(Transport::Room, Transport::Lan),
                         [](const auto& info) { return info.param == Transport::Lan ? "Lan" : "Room"; });

TEST_P(MessagesTest, CommandsRunTheInstalledActions) {
    trainee.Use();
    Messages().pause->Entry(Note("pause"), Note("play"));
    Messages().jump->jumpAction.Subscribe([this](int index) { done.push_back(fmt::format("jump {}", index)); });
    Messages().preDownloadControl->Entry({Note("all"), Note("none"), Note("get "), Note("drop "), Note("cancel")});
    Messages().clientCameraControl->Entry(Note("recentre"));
    Messages().contentsDataFromControlSender->Entry([this](int, const std::string& text) { done.push_back(text); });
    Messages().communicationResponseBehaviour->Entry(Note("call "));
    Messages().regardPositionDisplay->Entry(Note("gaze "));
    Messages().regardPositionStopDisplay->Entry(Note("stop "));
    Messages().ControlTypeMessanger->Entry(Note("layout "));
    Messages().hostProjectionSetting->Entry(Note("project "));

    const std::tuple<int, const char*, Lines> cases[] = {
        {67, "pause", {"pause"}},
        {67, "play", {"play"}},
        {67, "Play", {}},
        {50, "70000", {"jump 70000"}},
        {50, "-1", {"jump -1"}},
        {76, "start", {"all"}},
        {76, "delete", {"none"}},
        {76, "start_select:a/1,b/2:more", {"get a/1,b/2"}},
        {76, "delete_select:a/1", {"drop a/1"}},
        {76, "start_select", {}},
        {76, "cancel_download", {"cancel"}},
        {76, "dialog_close", {}},
        {80, "reset", {"recentre"}},
        {80, "", {}},
        {83, "jump,1200", {"jump,1200"}},
        {85, "panel,true", {"call panel,true"}},
        {87, "gazeStart,true", {"gaze gazeStart,true"}},
        {88, "", {"stop "}},
        {89, "何でも", {"layout 何でも", "call mute,True"}},
        {91, "on", {"project on"}},
    };
    for (const auto& [code, text, expected] : cases) {
        Command(code, text);
        EXPECT_EQ(std::exchange(done, {}), expected) << code << " " << text;
    }
}

TEST_P(MessagesTest, ReportsCarryTheirCodesAndReachTheHostAlone) {
    Participant& other = classroom.AddTrainee("other");
    ASSERT_TRUE(classroom.Settle(trainer, other));
    trainer.TakeMessages();
    other.TakeMessages();

    trainee.Use();
    Messages().contentsNameSender->Send("play,true");
    Node::Create("Resource").Add<ScenarioResourceNameSender>();
    Messages().scenarioPlayFlag->Send("true");
    Messages().readyToPlayScenario->Send("false");
    Messages().clientStatusMessanger->SendTraining(ClientStatus::ContentsPlayWaiting);
    Messages().communicationMessenger->Send("emote,Hand,true");
    Messages().regardPositionSpecificationBehaviour->Send("gazeShow,0,0,0,1");
    Messages().hostProjectionFromClient->Send("size");
    Messages().preDLCancel->Send({});
    Settle();

    Lines expected = {"62 test_0910_1545/resources.json",
                      "66 true",
                      "69 false",
                      "73 Training,ContentsPlayWaiting",
                      "84 emote,Hand,true",
                      "86 gazeShow,0,0,0,1",
                      "92 size",
                      "93 "};
    if (!OverLan()) expected.insert(expected.begin(), "0 play,true");
    EXPECT_EQ(trainer.TakeMessages(), expected);
    EXPECT_EQ(Messages().scenarioResourceMessanger->values.at(trainee.id), "test_0910_1545/resources.json");
    EXPECT_FALSE(ReadyToPlayScenario::isPlay());

    EXPECT_TRUE(Messages().pause->SendToAll("pause"));
    Messages().pause->Send(trainee.id, "play");
    ASSERT_TRUE(classroom.Settle(trainer, other));
    Settle();
    EXPECT_EQ(other.TakeMessages(), Lines{"67 pause"});
    EXPECT_EQ(trainee.TakeMessages(), (Lines{"67 pause", "67 play"}));
}

TEST_P(MessagesTest, AScenarioIsPushedOnceAndStartedOnOrder) {
    trainee.GoTo("Deze");
    Messages().scenarioIDSend->Entry([this] { done.push_back(ScenarioIDSend::scenarioID()); });
    Command(66, "true");
    EXPECT_FALSE(ReadyToPlayScenario::isPlay());

    Command(60, "name,fire,extra");
    EXPECT_EQ(Scenes().ActiveName(), "Deze_pre_input");
    Command(60, "name,while-playing");
    Messages().scenarioPlayFlag->Send("false");
    Settle();
    Command(60, "name,while-preparing");
    EXPECT_EQ(done, Lines{"fire"});

    Command(66, "true");
    EXPECT_TRUE(ReadyToPlayScenario::isPlay());
    Command(66, "later");
    EXPECT_FALSE(ReadyToPlayScenario::isPlay());

    trainer.Use();
    ClientStatusMessanger::ReceiveTrainingMsg(ConnectedUserManager::Instance().AddUser(trainee.id), "Waiting");
    Command(60, "name,second");
    EXPECT_EQ(done, (Lines{"fire", "second"}));
}

TEST_P(MessagesTest, ARefusedScenarioIdStartsNothing) {
    trainee.GoTo("Deze");
    Messages().scenarioIDSend->Entry(Note("start"));
    for (const char* text : {"alone", "a,", "a,..", "a,../../etc", "a,b/c"}) {
        ScenarioIDSend::scenarioID() = "earlier";
        trainer.Use();
        Messages().scenarioIDSend->SendToClient(text, trainee.id);
        Settle();
        trainee.Use();
        EXPECT_EQ(ScenarioIDSend::scenarioID(), "") << text;
    }
    EXPECT_EQ(done, Lines{});
    EXPECT_EQ(Scenes().ActiveName(), "Deze");
}

TEST_P(MessagesTest, APushedScenarioSurvivesTheReturnOfAnEndAlert) {
    trainee.GoTo("Deze");
    PopupManager::Instance()->ErrorAlert("[終了]", "end", "", "RETURN", AfterAlert::ReturnToInputScene);
    Command(60, "name,next");
    InnerResourceManager::Instance().SetPlotObject({Data::Plot()});
    trainee.RunSeconds(4);
    EXPECT_EQ(InnerResourceManager::Instance().Plots().size(), 1u);
}

TEST_P(MessagesTest, FlagsSetTheLabel) {
    const auto play = [](const char* flag) { return [flag] { Messages().scenarioPlayFlag->Send(flag); }; };
    const auto ready = [](const char* flag) { return [flag] { Messages().readyToPlayScenario->Send(flag); }; };
    trainer.Use();
    Messages().scenarioPlayFlag->Clear();
    EXPECT_EQ(LabelAfter(play("true")), "seat:1");
    EXPECT_EQ(LabelAfter(play("true")), "seat:1:再生中");
    EXPECT_EQ(LabelAfter(ready("true")), "seat:1:再生中");
    EXPECT_EQ(LabelAfter(ready("false")), "seat:1");
    ConnectedUserManager::Instance().AddUser(trainee.id).SetStatus(ClientStatus::ContentsDownloading);
    EXPECT_EQ(LabelAfter(ready("false")), "seat:1:準備中");
    EXPECT_EQ(LabelAfter(ready("true")), "seat:1:準備完了");
    EXPECT_EQ(LabelAfter(play("false")), "seat:1");
}

TEST_P(MessagesTest, ThePlayFlagRequestIsAnsweredByScene) {
    Command(68, "");
    EXPECT_EQ(trainer.TakeMessages(), Lines{"66 false"});
    PopupManager::Instance()->dlNow = true;
    Command(68, "");
    EXPECT_EQ(trainer.TakeMessages(), (Lines{"66 true", "73 Training,ContentsDownloading"}));
    trainee.GoTo("Deze");
    Command(68, "");
    EXPECT_EQ(trainer.TakeMessages(), (Lines{"66 true", "73 Training,ContentsPlaying"}));
}

TEST_P(MessagesTest, QualityWordsFixThePlayModeOrLeaveItToThePing) {
    const std::tuple<const char*, QualityMode, bool> cases[] = {{"Qlow", QualityMode::Low, false},
                                                                {"Qauto", QualityMode::Low, true},
                                                                {"Qhigh", QualityMode::Low, true},
                                                                {"QDL", QualityMode::Download, false},
                                                                {"Qnormal", QualityMode::Normal, false}};
    for (const auto& [word, mode, automatic] : cases) {
        Command(77, word);
        EXPECT_EQ(Settings::Get().PlayMode, mode) << word;
        EXPECT_EQ(PingStatus::Instance()->fromControlAutoFlg, automatic) << word;
    }
}

TEST_P(MessagesTest, TheEndOfTheClassQuitsAfterItsNotice) {
    Command(65, "");
    Command(65, "");
    EXPECT_EQ(Scenes().FindAll<PopWindow>().size(), 1u);
    EXPECT_TRUE(trainee.Shows(OverLan() ? "ホストがアプリを終了した" : "ホストがルームを解散しました"));
    EXPECT_EQ(Messages().controlAppExit->isDone, !OverLan());
    trainee.RunSeconds(2.9);
    EXPECT_FALSE(trainee.world.QuitRequested());
    trainee.RunSeconds(0.2);
    EXPECT_TRUE(trainee.world.QuitRequested());
}

TEST_P(MessagesTest, MalformedMessagesAreDropped) {
    trainer.Use();
    if (OverLan()) {
        PayloadWriter truncated;
        truncated.WriteBool(true);
        LanEndpoints::Get().server.Send(trainee.id, 67, truncated);
        LanEndpoints::Get().server.Send(trainee.id, 50, {});
    } else {
        RoomService().SendTo(trainee.id, 67, {{"value", 3}});
        RoomService().SendTo(trainee.id, 50, {{"value", "3"}});
        RoomService().SendTo(trainee.id, 50, {});
    }
    Settle();
    EXPECT_EQ(trainee.TakeMessages(), OverLan() ? Lines{} : Lines{"50 0"});
}

TEST_P(MessagesTest, AMessageAddedLaterWorksUntilItIsDestroyed) {
    using Later = MessangerBehaviour<TextCommand<MsgType::MirroringOff>>;
    trainer.Use();
    Messages().Add<Later>();
    trainee.Use();
    Messages().Add<Later>().Entry(Note(""));
    Command(75, "first");
    Messages().Find<Later>()->Destroy();
    trainee.RunFrames();
    Command(75, "second");
    EXPECT_EQ(done, Lines{"first"});
}

TEST(RoomMessages, OnlyATrainerCanCommand) {
    ClassroomFixture classroom;
    Participant& trainer = classroom.AddTrainer();
    Participant& victim = classroom.AddTrainee("victim");
    Participant& impostor = classroom.AddTrainee("impostor");
    ASSERT_TRUE(classroom.Settle(trainer, victim));
    victim.TakeMessages();

    bool relayed = false;
    victim.Use();
    RoomService().onEvent.Subscribe([&](const RoomEvent& event) { relayed |= event.sender == impostor.id; });
    impostor.Use();
    Messages().controlAppExit->SendToAll({});
    ASSERT_TRUE(classroom.Until(victim, [&] { return relayed; }));
    EXPECT_EQ(victim.TakeMessages(), Lines{});
}

TEST(Roster, ReadersAndTexts) {
    ClassroomFixture classroom;
    classroom.Add(Constants::App::Control);
    ConnectedUserInfo& user = ConnectedUserManager::Instance().AddUser(4);
    EXPECT_EQ(&ConnectedUserManager::Instance().AddUser(4), &user);
    EXPECT_EQ(user.GetMessageArray(), Lines{});

    user.ProgressNow = 3;
    user.ProgressMax = 10;
    ClientStatusMessanger::ReceiveTrainingMsg(user, "ContentsDownloading");
    EXPECT_EQ(user.GetMessageArray(), Lines{"再生準備中 3 / 10"});
    ClientStatusMessanger::ReceiveTrainingMsg(user, "ContentsPlayWaiting");
    ClientStatusMessanger::ReceiveNetworkMsg(user, "Low:180.5");
    ClientStatusMessanger::ReceiveNetworkMsg(user, "High:0");
    EXPECT_EQ(user.GetMessageArray(), (Lines{"再生待機中", "通信状態が不安定です"}));
    EXPECT_EQ(user.ProgressMax, 0);
    ClientStatusMessanger::ReceiveTrainingMsg(user, "Asleep");
    EXPECT_EQ(user.Status(), ClientStatus::None);
}

TEST(Roster, EntriesGoByConnectionId) {
    ClassroomFixture classroom;
    Participant& trainer = classroom.Add(Constants::App::Control);
    UserListViewController& list = *UserListViewController::Instance();
    list.PlayerAdd("", 1);
    list.PlayerAdd("twin", 2);
    list.ShowIn(Node::Create("List"));
    list.PlayerAdd("twin", 3);
    list.PlayerAdd("last", 4);

    list.Find(3)->button->Click();
    EXPECT_TRUE(list.Find(2)->selected);
    EXPECT_FALSE(list.Find(3)->selected);
    EXPECT_EQ(list.selectSwitch, "false");
    list.SetState(4, UserState::Playing);
    EXPECT_TRUE(trainer.Press("last:再生中"));
    EXPECT_TRUE(list.Find(4)->selected);
    EXPECT_EQ(list.selectNow, 4);

    list.PlayerLeave(3);
    trainer.RunFrames();
    ASSERT_EQ(list.Entries().size(), 2u);
    EXPECT_EQ(list.Entries()[0].connectionId, 2);
    EXPECT_EQ(Scenes().Find("List")->Children().size(), 2u);
}

}  // namespace
}  // namespace orvale

#include <gtest/gtest.h>

#include "classroom/popups/popup_manager.h"
#include "classroom/room/connection_status.h"
#include "classroom/room/photon_network_manager.h"
#include "classroom/roster/user_list_view_controller.h"
#include "content/cloud/s3_connection.h"
#include "engine/scenes/scene_names.h"
#include "platform/store/files.h"
#include "tests/support/classroom_fixture.h"
#include "tests/support/cloud_fixture.h"
#include "tests/support/screen.h"
#include "tests/support/test_application.h"

namespace orvale {
namespace {

// The whole controller, signed in, with a bare trainee beside it.
class RoomHostTest : public testing::Test {
protected:
    void SetUp() override {
        controller.GetWorld().GetScenes().Register(SceneNames::kInput, [] {});
        S3Connection& account = *S3Connection::Instance();
        account.userID = CloudFixture::kUser;
        account.userPass = CloudFixture::kPassword;
        account.SigninRoot();
        ASSERT_TRUE(controller.Drive("wait-scene RoomHost\nwait-text 受講者の入室を待っています"));

        trainee = &classroom.Add(Constants::App::Client);
        controller.betweenFrames = [this] { trainee->RunFrames(); };
        PhotonNetworkManager::Instance().RoomName = CloudFixture::kUser;
        RoomService().SetNickname("ゴーグル 1");
        PhotonNetworkManager::Instance().StartAsClient();
        ASSERT_TRUE(controller.Drive("wait-text \"ゴーグル 1\""));
    }

    std::string ConfigurationText() {
        const auto file = folder.Path() / "config.toml";
        cloud.SetUpDevice(file, {.role = "controller",
                                 .transport = "room",
                                 .roomUrl = classroom.server.RoomsUrl(),
                                 .roomAppId = LocalRoomServer::kAppId});
        return *ReadTextFile(file);
    }

    TemporaryFolder folder;
    CloudFixture cloud;
    ClassroomFixture classroom;
    TestApplication controller{ConfigurationText()};
    Participant* trainee = nullptr;
};

TEST_F(RoomHostTest, ListsTraineesAndOffersTheTakeOver) {
    ASSERT_TRUE(controller.Drive("wait-text \"研修ルーム<demo> : 接続中\"\nclick \"ゴーグル 1\""));
    UserListViewController& list = *UserListViewController::Instance();
    EXPECT_FALSE(list.Entries().front().selected);
    ASSERT_TRUE(Succeeded(
        controller.GetDriver().WaitUntil("the log post", [&] { return !cloud.Posts("RoomCreated").empty(); })));

    for (int seat = 2; seat < kMaxRoomPlayers; ++seat) list.PlayerAdd(fmt::format("ゴーグル {}", seat), 100 + seat);
    list.SetState(103, UserState::Ready);
    ASSERT_TRUE(controller.Drive("look 0 0\nwait-text \"49 名\""));
    SaveScreenshot("room_host.png");

    Participant& rival = classroom.Add(Constants::App::Control);
    PhotonNetworkManager::Instance().RoomName = CloudFixture::kUser;
    PhotonNetworkManager::Instance().StartAsHost();
    ASSERT_TRUE(classroom.Until(rival, [&] { return rival.Press("入室"); }));
    ASSERT_TRUE(controller.Drive("wait-text 別の場所で\nwait-text 未接続\nwait-text \"0 名\""));
    SaveScreenshot("room_host_taken_over.png");
    ASSERT_TRUE(controller.Drive("click RightButton"));
    EXPECT_FALSE(PopupManager::Instance()->isOpen_twoButton);

    ASSERT_TRUE(controller.Drive("look 0 0\nwait-text ルームに入る"));
    SaveScreenshot("room_host_left.png");
    // First from no connection, then from one that has only left its room.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(
            controller.Drive("click HostAgain\nwait-text 既にホストが存在\nclick RightButton\nwait-text 未接続"));
    }
}

TEST_F(RoomHostTest, DriveStepsSendAndAwaitMessages) {
    trainee->Use();
    Messages().scenarioIDSend->Entry([] {
        Messages().clientStatusMessanger->SendTraining(ClientStatus::ContentsDownloading);
        Messages().readyToPlayScenario->Send("false");
    });
    ASSERT_TRUE(controller.Drive(R"(
        wait-message 73 Training,Waiting
        wait-message 66 false
        send 60 name,first
        send 60 name,refused-by-the-host
        send 50 3
        send 68
        wait-message 69 false
        wait-message 66 false)"));
    EXPECT_TRUE(trainee->HasReceived("60 name,first"));
    EXPECT_TRUE(trainee->HasReceived("50 3"));
    EXPECT_FALSE(trainee->HasReceived("60 name,refused-by-the-host"));

    for (const char* step : {"wait-message 73 ContentsDownloading 0.1", "send 73 x", "send 50 three", "send 300"}) {
        EXPECT_FALSE(controller.Drive(step)) << step;
    }
}

TEST(TraineeNotices, StandInFrontOfTheHead) {
    TestApplication trainee;
    ASSERT_TRUE(trainee.Drive("look 90 0"));
    ConnectionStatus::Instance()->SetStatus(ConnectionStatus::FAILURE_CONNECT);
    PopupManager& popups = *PopupManager::Instance();
    popups.CallPopup(PopupManager::DISCONNECT_TITLE, PopupManager::DISCONNECT_BUTTON_MESSAGE, PopupManager::OK_BUTTON);
    popups.CallPopupMini(PopupManager::NOTICE_TITLE, PopupManager::CONTROL_APP_RECONNECT_MESSAGE, Reconnect::No);
    ASSERT_TRUE(trainee.Drive("run 0.1"));
    SaveScreenshot("trainee_notices.png");
    EXPECT_GT(popups.isOpen->button->GetNode().Position().x, 0.5f);
    ASSERT_TRUE(trainee.Drive("click OK"));
    EXPECT_FALSE(popups.isOpen);
}

}  // namespace
}  // namespace orvale

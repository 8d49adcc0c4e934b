/*
 * Exercises the trainee's front end through its screen: signing in and out, the scenario list,
 * group training, the network watchdog, pushed scenario starts, debug mode and head input. Each
 * test builds a TraineeFixture, which holds the application and the cloud it talks to; closing
 * that cloud or injecting a fault plays an outage. Tests act mainly through short Drive scripts
 * that click and wait for text, then check singletons such as InputSceneManager. Values in
 * TempSetting survive a scene reload, so Reload shows how a new start of the scene treats what was
 * kept.
 */
#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "catalogue/neighbours.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/room/photon_network_manager.h"
#include "content/cloud/s3_connection.h"
#include "content/resources/resource_manager.h"
#include "content/storage/path_caller.h"
#include "engine/scenes/scene_names.h"
#include "engine/settings/settings.h"
#include "frontend/debug/debug_mode_manager.h"
#include "frontend/guide_texts.h"
#include "frontend/rig/camera_mode.h"
#include "frontend/scene/client_mode_controller.h"
#include "frontend/scene/input_controller.h"
#include "frontend/scene/input_scene_manager.h"
#include "frontend/stored_signin.h"
#include "frontend/temp_setting.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"
#include "runtime/graphics/camera.h"
#include "tests/support/classroom_fixture.h"
#include "tests/support/required.h"
#include "tests/support/screen.h"
#include "tests/support/trainee_fixture.h"

namespace orvale {
namespace {

using Mode = Constants::ClientTrainingMode;

constexpr const char* kOffer = "集合研修に接続しますか？";

// Starts the input scene anew inside the running application, unlike app.Restart(), and lets it
// run so that its start is over when the test goes on.
testing::AssertionResult Reload(TraineeFixture& trainee) {
    trainee.app.GetWorld().GetScenes().Load(SceneNames::kInput);
    return trainee.app.Drive("run 1");
}

int CountInTextLog(std::string_view piece) {
    std::string log;
    for (const auto& file : std::filesystem::directory_iterator(PathCaller::GetTextLog()))
        log += Required(ReadTextFile(file.path()));
    // A piece that occurs n times cuts the text into n + 1 parts, hence the minus one.
    return static_cast<int>(Split(log, piece).size()) - 1;
}

// The first click has a user but no device name and must not start a sign-in. After the restart
// the stored form is sent without being shown, and the panel still knows the device name.
TEST(Signin, NeedsADeviceNameAndThenRepeatsItselfAtTheNextStart) {
    TraineeFixture trainee;
    ASSERT_TRUE(trainee.app.Drive("type userId demo\nclick signinButton\nrun 1"));
    EXPECT_FALSE(trainee.Shows(SigninTitle::kUnderWay));
    ASSERT_TRUE(trainee.SignIn());

    trainee.app.Restart();
    ASSERT_TRUE(trainee.app.Drive("wait-text ＊サインイン中＊"));
    EXPECT_FALSE(trainee.Shows("パスワード"));
    SaveScreenshot("signing_in.png");
    ASSERT_TRUE(trainee.app.Drive("wait-text 集合研修に接続しますか"));
    EXPECT_EQ(InputSceneManager::Instance()->SigninPanel->DeviceID(), "headset-1");
    SaveScreenshot("offer.png");
}

TEST(Signin, ReturnsToTheFormOnlyWhenTheProbeGetsNoAnswer) {
    TraineeFixture trainee;
    trainee.cloud.Close();
    ASSERT_TRUE(trainee.SubmitForm());
    ASSERT_TRUE(trainee.app.Drive("wait-text 未接続：インターネット接続がありません\nwait-text パスワード"));

    trainee.cloud.Reopen();
    // The cloud is open again but its probe route keeps failing. A faulty answer is still an
    // answer, so the sign-in goes through.
    trainee.cloud.Inject({.times = cloud::Fault::kAlways, .route = std::string(cloud::kProbeRoute)});
    ASSERT_TRUE(trainee.SignIn());
    // The watchdog is stricter, and wants the status 200.
    EXPECT_TRUE(trainee.app.Drive("wait-text オフラインです"));
}

TEST(Signin, OnTheLanStoresTheFormAndAsksOnlyForATrainer) {
    // Port 0 lets the system choose a free port, so tests cannot collide on a fixed one.
    TraineeFixture trainee({.transport = "lan", .lanPort = 0, .discoveryPort = 0});
    ASSERT_TRUE(trainee.SubmitForm());
    ASSERT_TRUE(trainee.app.Drive("wait-text 【認証に失敗】"));
    // The form is stored even though the attempt failed, because no trainer's address was known
    // yet. With p2pUrl set below, the same form succeeds, and the cloud is not asked at all.
    EXPECT_EQ(StoredSignin::LoadAccount().password, CloudFixture::kPassword);

    ResourceManager::Get().p2pUrl = "http://127.0.0.1";
    ASSERT_TRUE(trainee.app.Drive("click signinButton\nwait-text 集合研修モードです："));
    EXPECT_EQ(SigninInfo::GetUserName(), CloudFixture::kUser);
    EXPECT_TRUE(trainee.cloud.Requests().empty());
}

// The form is typed on the screen, so goggles put on in an earlier scene come off before it is first drawn.
TEST(Signin, IsNeverDrawnInGoggles) {
    TraineeFixture trainee;
    State<CameraMode>().gogglesMode = true;
    trainee.app.GetWorld().GetScenes().Load(SceneNames::kInput);
    // Frames are run one by one, since a single wrong frame would slip by inside a longer Drive.
    // The manager may still be null in the early ones.
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_TRUE(trainee.app.GetDriver().RunFrame());
        const InputSceneManager* scene = InputSceneManager::Instance();
        if (scene && scene->SigninPanel->Shown()) EXPECT_FALSE(Camera::Main()->sideBySide) << "frame " << frame;
    }
    EXPECT_FALSE(CameraMode::GoggleMode());
    SaveScreenshot("signin_after_goggles.png");
}

TEST(SignOut, HoldsThroughAnOutageAndArmsTheOfferAgain) {
    TraineeFixture trainee;
    ASSERT_TRUE(trainee.SignIn());
    ASSERT_TRUE(Reload(trainee));
    // The offer was made once after the sign-in, so a mere reload does not repeat it.
    EXPECT_FALSE(trainee.Shows(kOffer));

    trainee.cloud.Close();
    ASSERT_TRUE(trainee.app.Drive("wait-text インターネット接続がありません\nclick ReturnLoginButton\nrun 12"));
    trainee.cloud.Reopen();
    // The network has to be seen again before the wait that follows, or the test would not show
    // that its return leaves the user signed out.
    ASSERT_TRUE(trainee.Until("the network", [] { return Settings::Get().NetAccess; }));
    ASSERT_TRUE(trainee.app.Drive("run 6"));
    EXPECT_EQ(Settings::Get().TrainingMode, Mode::Before);
    EXPECT_EQ(SigninInfo::GetIdToken(), "");

    // The form has filled itself in.
    EXPECT_TRUE(trainee.app.Drive("click signinButton\nwait-text 集合研修に接続しますか"));
}

TEST(ScenarioList, ClampsTheKeptPageAndSurvivesAFailedRefresh) {
    TraineeFixture trainee;
    trainee.PublishScenarios(8);
    ASSERT_TRUE(trainee.SignIn());
    int& kept = TempSetting::InputScene::Get().selectScenarioCurrentPage;
    ASSERT_TRUE(trainee.Until("the first refresh", [&] { return kept == 1; }));
    // The reference reaches the stored value itself. Page 3 does not exist, as the 8 scenarios
    // fill 2 pages, so the new start must bring it down to 2.
    kept = 3;
    ASSERT_TRUE(Reload(trainee));
    ASSERT_TRUE(trainee.Until("the last page", [&] { return kept == 2; }));
    EXPECT_TRUE(trainee.Shows("2　/　2"));

    trainee.cloud.Inject({.times = cloud::Fault::kAlways, .subject = "ScenarioList"});
    ASSERT_TRUE(Reload(trainee));
    // Taken after the reload, this reference turns false if the failed refresh makes the scene
    // start again. The list must go on showing what was fetched earlier.
    const Ref scene = InputSceneManager::Instance();
    ASSERT_TRUE(trainee.app.Drive("wait-text ダウンロードに失敗しました\nrun 10\nwait-text \"研修 8\""));
    EXPECT_TRUE(scene);
}

TEST(SettingPanel, DoesNotBringTheListBackIntoAGroupThatWasJoinedMeanwhile) {
    TraineeFixture trainee;
    ASSERT_TRUE(trainee.SignIn());
    ASSERT_TRUE(trainee.app.Drive("click SettingButton"));
    // The group is joined while the settings cover the screen. The way back must lead to the
    // group's panel and not to the list that was open before.
    ClientModeController::Instance()->ChangeGroupMode_MessageWait();
    ASSERT_TRUE(trainee.app.Drive("click BackButton\nwait-text 集合研修モードです："));
    EXPECT_FALSE(InputSceneManager::Instance()->TopPanel->Shown());
}

TEST(Watchdog, LeavesADownloadAloneAndLogsEachOutageOnce) {
    TraineeFixture trainee;
    trainee.PublishScenarios(1);
    ASSERT_TRUE(trainee.SignIn());
    // The outage must not cut the list's own fetch, which has a failure path of its own.
    const int& kept = TempSetting::InputScene::Get().selectScenarioCurrentPage;
    ASSERT_TRUE(trainee.Until("the first refresh", [&] { return kept == 1; }));
    InputSceneManager::Instance()->AnnounceDownload("倉庫の安全クイズ");
    trainee.cloud.Close();
    ASSERT_TRUE(trainee.app.Drive("look 0 0\nwait-text インターネット接続がありません"));
    EXPECT_TRUE(trainee.Shows("ダウンロード開始"));
    SaveScreenshot("download.png");

    // Replacing the guide text ends the download's announcement, and from here the watchdog may
    // write its own notice.
    InputSceneManager::Instance()->GroupPanel->SetGuideText(Guide::kGroupText);
    ASSERT_TRUE(trainee.app.Drive("wait-text オフラインです"));
    ASSERT_TRUE(trainee.Until("the outage's line", [] { return CountInTextLog("切断を確認") > 0; }));
    // The outage goes on well after its line was logged, so a watchdog that logged at each check
    // would raise the count above 1. The longer run after the recovery does the same for the other
    // line.
    ASSERT_TRUE(trainee.app.Drive("run 12"));
    trainee.cloud.Reopen();
    ASSERT_TRUE(trainee.Until("the recovery's line", [] { return CountInTextLog("再接続を確認") > 0; }));
    ASSERT_TRUE(trainee.app.Drive("run 20"));
    EXPECT_EQ(CountInTextLog("切断を確認"), 1);
    EXPECT_EQ(CountInTextLog("再接続を確認"), 1);
}

TEST(Group, IsOfferedAgainAfterAFailedJoinThenJoinedAndLeft) {
    // Declared first and so destroyed last: the trainee's application uses its server and, between
    // frames, its trainer.
    ClassroomFixture classroom;
    TraineeFixture trainee({.roomUrl = classroom.server.RoomsUrl(), .roomAppId = LocalRoomServer::kAppId});
    ASSERT_TRUE(trainee.SubmitForm());
    // Nobody hosts the room yet, so this first join has to fail and the offer must come back.
    ASSERT_TRUE(
        trainee.app.Drive("click <はい>\nwait-text 研修ルーム<demo>に接続できませんでした。\n"
                          "wait-text 再度接続を試行しますか\nwait-text 右のメニューより"));

    Participant& trainer = classroom.Add(Constants::App::Control);
    // The room carries the user's name, which is how the trainee finds it.
    PhotonNetworkManager::Instance().RoomName = CloudFixture::kUser;
    PhotonNetworkManager::Instance().StartAsHost();
    ASSERT_TRUE(classroom.Until(trainer, [] { return RoomService().InRoom(); }));
    // Both applications share this thread, so the trainer moves on only if its frames are run
    // between the trainee's.
    trainee.app.betweenFrames = [&] { trainer.RunFrames(); };
    ASSERT_TRUE(trainee.app.Drive("click <はい>"));
    // The verdict comes after a fixed time, which must not run out while the service answers.
    ASSERT_TRUE(trainee.Until("the room", [&] {
        trainee.app.GetWorld();
        // A step of 0 stops simulated time while the service is not ready; otherwise eight frames
        // make a second.
        trainee.app.clock.step = RoomService().IsReady() ? 1.0 / 8 : 0;
        return RoomService().InRoom();
    }));
    ASSERT_TRUE(trainee.app.Drive("wait-text 集合研修モードです：\nlook 0 0"));
    SaveScreenshot("group.png");
    EXPECT_EQ(RoomService().LocalPlayer().nickname, "headset-1");

    // Leaving reloads the scene, and that start alone makes no offer.
    ASSERT_TRUE(trainee.app.Drive("click LeaveGroupTraining\nclick <はい>\nwait-text 自習モードです：\nrun 5"));
    EXPECT_FALSE(trainee.Shows(kOffer));
    ASSERT_TRUE(Reload(trainee));
    EXPECT_TRUE(trainee.Shows(kOffer));
}

TEST(InputController, StartsAndStopsWhatTheTrainerPushes) {
    TraineeFixture trainee;
    trainee.PublishScenarios(1);
    ASSERT_TRUE(trainee.SignIn());
    InputController& controller = *InputController::Instance();
    neighbours::SetChosenScenarioId("s1");
    controller.EventCall({InputController::commandScenarioStart});
    EXPECT_FALSE(PopupManager::Instance()->RefreshDlNow());
    // The start command does not prepare at once, which is why the popup reports no download until
    // this task runs.
    ASSERT_TRUE(trainee.Until("the preparation", [&] { return controller.dlIEnumerator.Running(); }));
    EXPECT_TRUE(PopupManager::Instance()->RefreshDlNow());

    controller.EventCall({InputController::dlStop});
    ASSERT_TRUE(trainee.app.Drive("run 10"));
    EXPECT_TRUE(trainee.cloud.Posts("ScenarioSelected").empty());

    // A stopped preparation sent no choice to the cloud, and it must not block the same command
    // from working a second time.
    controller.EventCall({InputController::commandScenarioStart});
    EXPECT_TRUE(trainee.app.Drive("wait-scene Deze"));
}

TEST(DebugMode, TogglesOnceForEachVisitOfTheFormAndShowsOnlyInDevelopment) {
    for (const std::string environment : {"dev", "prod"}) {
        SCOPED_TRACE(environment);
        TraineeFixture trainee({.environment = environment});
        const DebugModeManager& debug = *DebugModeManager::Instance();
        // The word is typed, spoiled and typed again. Were each match to toggle, the second would
        // switch the mode off again.
        ASSERT_TRUE(trainee.app.Drive("type userId qxvlen\ntype userId x\ntype userId qxvlen\nrun 2"));
        EXPECT_TRUE(debug.onDebugMode);
        EXPECT_EQ(trainee.Shows("合計:msg : Out    0 | In    0"), environment == "dev");
        SaveScreenshot("debug_" + environment + ".png");
        if (environment == "dev") {
            ASSERT_TRUE(trainee.app.Drive("click set1\nwait-text モード：Before"));
            EXPECT_FALSE(trainee.Shows("合計:"));
            Log::Warning("a warning to show");
            ASSERT_TRUE(trainee.app.Drive("click set2\nwait-text \"a warning to show\""));
        }

        InputSceneManager::Instance()->ChangePanel(Constants::ClientInputPanel::Wait);
        for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(trainee.app.GetDriver().RunFrame() && debug.onDebugMode);
        // Coming back to the form is a new visit. The word still stands in the field, so the mode
        // toggles once more, now to off.
        InputSceneManager::Instance()->ChangePanel(Constants::ClientInputPanel::Signin);
        ASSERT_TRUE(trainee.app.Drive("run 1"));
        EXPECT_FALSE(debug.onDebugMode);
    }
}

// The heading is copied from the head when the controller appears: 30 at first. Turning the head
// to 60 leaves it there until the controller goes off and on again, which makes it 60.
TEST(HeadInput, TurnsTheControllerToTheHeadOnceEachTimeItsRayReplacesTheDot) {
    TraineeFixture trainee({}, OffScreenDevice::Kind::Headset);
    const auto heading = [] { return ToEuler(State<Input>().MainController().aim.rotation).y; };
    ASSERT_TRUE(trainee.app.Drive("look 30 0\ncontroller on\nrun 0.1"));
    EXPECT_NEAR(heading(), 30, 0.01);
    ASSERT_TRUE(trainee.app.Drive("look 60 0\nrun 0.1"));
    EXPECT_NEAR(heading(), 30, 0.01);
    ASSERT_TRUE(trainee.app.Drive("controller off\nrun 0.1\ncontroller on\nrun 0.1"));
    EXPECT_NEAR(heading(), 60, 0.01);
}

}  // namespace
}  // namespace orvale

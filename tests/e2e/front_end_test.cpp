/*
 * Drives the front end within the test's own process, so a test can read Settings and
 * PreDownloadManager directly next to what the screen shows. Steps reach the app as text, either
 * from a script file through Follow or written inline with one step per line, and the wait-text
 * steps keep the test in line with the app's progress. Failures are staged by closing the cloud,
 * by injecting faults into it, or by pointing a download at DripServer, whose answers hardly move.
 * Transfer limits are set through the configuration text given to the fixture, so they must be
 * chosen when it is built.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>

#include "catalogue/downloads/pre_download_manager.h"
#include "catalogue/neighbours.h"
#include "content/storage/path_caller.h"
#include "engine/settings/settings.h"
#include "platform/store/files.h"
#include "tests/e2e/drive_script.h"
#include "tests/support/required.h"
#include "tests/support/screen.h"
#include "tests/support/trainee_fixture.h"

namespace orvale {
namespace {

using namespace std::chrono_literals;

// A whole step and not only the message, so callers can put it on a line of its own or add to its
// end, as in "{} 20".
constexpr std::string_view kThemeFailure = "wait-text ブランドテーマのダウンロードに失敗しました";

// Hands over the script's text, not its path, to the app that is already running. The result is
// returned rather than asserted, which leaves the choice between ASSERT and EXPECT to the caller.
testing::AssertionResult Follow(TraineeFixture& trainee, const std::string& script) {
    return trainee.app.Drive(Required(ReadTextFile(DriveScript(script))));
}

TEST(FrontEndScripts, WrongPassword) {
    TraineeFixture trainee;
    EXPECT_TRUE(Follow(trainee, "wrong_password.drive"));
}

TEST(FrontEndScripts, Paging) {
    TraineeFixture trainee;
    trainee.PublishScenarios(7);
    ASSERT_TRUE(trainee.SignIn());
    ASSERT_TRUE(Follow(trainee, "paging.drive"));
    EXPECT_FALSE(trainee.Shows("研修 7"));
    ASSERT_TRUE(trainee.app.Drive("look 0 0"));
    SaveScreenshot("list.png");
}

TEST(FrontEndScripts, Settings) {
    // Declared before the trainee, so the folder outlives the app that was given its path.
    const TemporaryFolder card;
    TraineeFixture trainee({.cards = {card.Path()}});
    ASSERT_TRUE(trainee.SignIn());
    ASSERT_TRUE(Follow(trainee, "settings.drive"));
    EXPECT_EQ(Settings::Get().PlayMode, Constants::QualityMode::Low);
    EXPECT_FALSE(neighbours::PlayModeIsAutomatic());
    ASSERT_TRUE(trainee.app.Drive("look 0 0"));
    SaveScreenshot("settings.png");
    ASSERT_TRUE(trainee.app.Drive("click StorageSelect\nlook 0 0"));
    SaveScreenshot("storages.png");

    // The path is asked for after a restart, so what counts is the storage the app starts up with,
    // not the one it had just been switched to.
    trainee.app.Restart();
    EXPECT_TRUE(PathCaller::GetScenarioListPath().string().starts_with(card.Path().string()));
}

TEST(FrontEndScripts, PreDownloadFromTheSettings) {
    TraineeFixture trainee;
    trainee.PublishScenarios(2);
    ASSERT_TRUE(trainee.SignIn());
    ASSERT_TRUE(Follow(trainee, "pre_download.drive"));
    // The run checks the whole catalogue again after its result, and only then is nothing left to fetch.
    ASSERT_TRUE(trainee.Until("the check", [] { return PreDownloadManager::Instance()->checkComplete(); }));
    ASSERT_TRUE(trainee.app.Drive("click PreDLStart\nwait-text ダウンロードが必要なコンテンツはありません"));

    ASSERT_TRUE(
        trainee.app.Drive("click CloseButton\nclick PreDLDelete\nwait-text 全コンテンツを一括削除します\n"
                          "click CenterButton\nwait-text 削除が完了しました 60\nclick 閉じる"));
    // The deletion has to be followed by a completed check as well. Only then is the second click
    // sure to meet the notice that nothing is left to delete.
    ASSERT_TRUE(trainee.Until("the check", [] { return PreDownloadManager::Instance()->checkComplete(); }));
    EXPECT_TRUE(trainee.app.Drive("click PreDLDelete\nwait-text 削除可能なコンテンツはありません"));
}

// SignIn is not called, so the script begins at whatever the app shows first. With a step of 1/64,
// 64 frames make exactly one second on the app's clock.
TEST(FrontEndScripts, GazeAlone) {
    TraineeFixture trainee({}, OffScreenDevice::Kind::Headset);
    // A dwell is counted in frames, and must end before a dialog's time does.
    trainee.app.clock.step = 1.0 / 64;
    trainee.PublishScenarios(1);
    ASSERT_TRUE(Follow(trainee, "gaze_alone.drive"));
    EXPECT_EQ(Settings::Get().PlayMode, Constants::QualityMode::Low);
}

TEST(FrontEndScripts, CloudGoesAwayAndComesBack) {
    TraineeFixture trainee;
    trainee.PublishScenarios(1);
    ASSERT_TRUE(trainee.SignIn());
    // Closed only after the sign-in, so the app loses a cloud it has already been using.
    trainee.cloud.Close();
    ASSERT_TRUE(Follow(trainee, "cloud_gone.drive"));
    EXPECT_FALSE(trainee.Shows("研修 1"));
    ASSERT_TRUE(trainee.app.Drive("look 0 0"));
    SaveScreenshot("offline.png");

    // The second scenario is published while the cloud is still closed, so the app finds the new
    // catalogue as soon as it gets through again.
    trainee.PublishScenarios(2);
    trainee.cloud.Reopen();
    EXPECT_TRUE(Follow(trainee, "cloud_back.drive"));
}

// Starts every answer at once, and then sends two bytes a second for as long as it lives.
class DripServer {
public:
    // The port is bound before the thread starts, so Url has its number from the outset. Waiting
    // until the server runs also means that the destructor's stop finds a listening server to end.
    DripServer() : port(server.bind_to_any_port("127.0.0.1")) {
        server.Get(".*", [this](const httplib::Request&, httplib::Response& response) {
            // Declares a length of 1,048,576 bytes. At two bytes a second that would take about
            // six days, so a transfer ends only because one side gives up.
            response.set_content_provider(1 << 20, "image/png",
                                          [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              // Fifty waits of 10 ms make the half second between
                                              // two bytes. The wait is cut up so that the end is
                                              // noticed within one slice, and returning false then
                                              // breaks off the answer.
                                              for (int wait = 0; wait < 50 && !ending; ++wait)
                                                  std::this_thread::sleep_for(10ms);
                                              return !ending && sink.write("d", 1);
                                          });
        });
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~DripServer() {
        // The flag goes up first so that answers still dripping let go of their threads; stop then
        // ends the listen loop, without which joining the thread would never return.
        ending = true;
        server.stop();
    }

    std::string Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", port, path); }

private:
    // Written by the test's thread and read by those of the server, hence atomic.
    std::atomic<bool> ending = false;
    httplib::Server server;
    // Stays below the server, because members are initialised in the order of their declaration
    // and the port comes from binding it.
    const int port;
    // Declared last and so destroyed first: its destructor joins the listen loop while the server
    // and the flag still exist.
    std::jthread thread;
};

void PutTheme(CloudFixture& cloud) {
    for (const char* name : {"logo.png", "BG_Sphere.png"}) {
        cloud.PutObject(std::string("Themes/demo/client/") + name, AsText(SmallPicture(name).content));
    }
}

// SubmitForm is used in place of SignIn because the failure notice comes up between the form and
// the list. Asking again is accepted twice, for rounds 1 and 2; the third notice is declined, and
// the list must then open without the picture.
TEST(FrontEndScripts, AThemePictureThatIsGoneDoesNotLockTheSignIn) {
    TraineeFixture trainee;
    trainee.PublishScenarios(1);
    PutTheme(trainee.cloud);
    // The fault names the logo alone, so the other theme picture can still be fetched.
    trainee.cloud.Inject({.times = cloud::Fault::kAlways, .subject = "logo.png", .status = 404});
    ASSERT_TRUE(trainee.SubmitForm());
    for (int round = 1; round < 3; ++round)
        ASSERT_TRUE(trainee.app.Drive(fmt::format("{}\nclick はい", kThemeFailure)));
    EXPECT_TRUE(trainee.app.Drive("click <いいえ>\nwait-text 研修 1"));
}

// The floor comes from the configuration; the drip is a failure of the network, so asking again is offered each time.
TEST(FrontEndScripts, AThemePictureThatDripsFailsAtTheFloor) {
    // Two bytes a second lie far below a floor of 1024, so the transfer has to be given up soon
    // after the two floor seconds.
    TraineeFixture trainee({}, OffScreenDevice::Kind::HandHeld, "[transfers]\nfloor = 1024\nfloor_seconds = 2\n");
    const DripServer drip;
    // Doubled braces are fmt's escape for single ones. The list holds one entry, the logo, with
    // its address on the drip server, and is encrypted below like the cloud's other injected
    // answers.
    const std::string list =
        fmt::format(R"({{"count":1,"list":[{{"name":"logo.png","url":"{}"}}]}})", drip.Url("/logo.png"));
    trainee.cloud.Inject(
        {.route = "ThemeResourceUrlList", .status = 200, .body = trainee.cloud.Cipher().Encrypt(list)});
    ASSERT_TRUE(trainee.SubmitForm());
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_TRUE(trainee.app.Drive(fmt::format("{} 20", kThemeFailure)));
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 10s);
    EXPECT_TRUE(trainee.app.Drive(fmt::format("click はい\n{} 20", kThemeFailure)));
}

// The object fetch of the scenario's sky answers with the address of the drip.
void DripTheSky(TraineeFixture& trainee, const DripServer& drip) {
    // The fault applies every time, so a repeated fetch of the sky is sent to the drip as well.
    trainee.cloud.Inject({.times = cloud::Fault::kAlways,
                          .route = "S3_Access",
                          .subject = "sky.jpg",
                          .status = 200,
                          .body = trainee.cloud.Cipher().Encrypt(drip.Url("/sky.jpg"))});
}

// Below the floor, or above it for longer than the file's declared size allows: either fails the preparation.
TEST(FrontEndScripts, AFileThatDripsFailsTheScenariosPreparation) {
    // The first set fails the drip by its floor of 1024. The second lowers the floor to 1, which
    // two bytes a second clear, so only the time allowed by honest_rate and deadline_grace can end
    // the transfer.
    for (const char* transfers : {"floor = 1024\nfloor_seconds = 2\n",
                                  "floor = 1\nfloor_seconds = 60\nhonest_rate = 1048576\ndeadline_grace = 1\n"}) {
        // Names the settings in a failure message. An ASSERT that fails leaves the whole test, so
        // the second set is then not tried.
        SCOPED_TRACE(transfers);
        TraineeFixture trainee({}, OffScreenDevice::Kind::HandHeld, fmt::format("[transfers]\n{}", transfers));
        trainee.PublishScenarios(1);
        // Goes before the trainee does, so a transfer that is still open is broken off before the
        // app is torn down.
        const DripServer drip;
        ASSERT_TRUE(trainee.SignIn());
        DripTheSky(trainee, drip);
        const auto begun = std::chrono::steady_clock::now();
        ASSERT_TRUE(trainee.app.Drive("click \"研修 1\"\nwait-text sky.jpgのダウンロードに失敗しました 20"));
        EXPECT_LT(std::chrono::steady_clock::now() - begun, 10s);
    }
}

// A check of the device's content that takes more than a second says how far it has come.
TEST(FrontEndScripts, ASlowCheckOfTheContentShowsItsProgress) {
    TraineeFixture trainee;
    trainee.PublishScenarios(3);
    // Each resources.json is held back 1.5 seconds, more than the second after which progress is
    // shown, so the text appears while the count is still at 0 of 3.
    trainee.cloud.Inject({.kind = cloud::Fault::Kind::Delay,
                          .times = cloud::Fault::kAlways,
                          .subject = "resources.json",
                          .delay = 1500ms});
    // Only submits the form, since the test has to look at the screen while the sign-in is still
    // under way.
    ASSERT_TRUE(trainee.SubmitForm());
    ASSERT_TRUE(trainee.app.Drive("wait-text \"コンテンツ確認中　0 / 3\"\nlook 0 0"));
    SaveScreenshot("signin_progress.png");
    // Lifts the delay so that the remaining checks need not wait 1.5 seconds for each file.
    trainee.cloud.ClearFaults();
    ASSERT_TRUE(trainee.app.Drive("click <いいえ>\nwait-text \"研修 1\""));
    EXPECT_FALSE(trainee.Shows("コンテンツ確認中"));
}

// A download that goes on and on can be cancelled from its screen, and the preparation then fails as a failed download
// does: the notice, and back to the list.
TEST(FrontEndScripts, ADownloadThatTakesLongOffersACancel) {
    // A floor of 1 keeps the drip alive, so the download is still running when cancel_after is
    // reached and the button appears.
    TraineeFixture trainee({}, OffScreenDevice::Kind::HandHeld,
                           "[transfers]\nfloor = 1\nfloor_seconds = 60\ncancel_after = 5\n");
    trainee.PublishScenarios(1);
    const DripServer drip;
    ASSERT_TRUE(trainee.SignIn());
    DripTheSky(trainee, drip);
    ASSERT_TRUE(trainee.app.Drive("click \"研修 1\"\nwait-text ダウンロード中..."));
    // Has to follow directly on the first sight of the download, before the five of cancel_after
    // have passed.
    EXPECT_FALSE(trainee.Shows("キャンセル"));
    ASSERT_TRUE(trainee.app.Drive("wait-text キャンセル 20\nlook 0 0"));
    SaveScreenshot("download_cancel.png");
    ASSERT_TRUE(
        trainee.app.Drive("click キャンセル\nwait-text ダウンロードをキャンセルしました\nwait-text \"研修 1\" 20"));
    EXPECT_FALSE(trainee.Shows("ダウンロード中..."));

    // The progress dialog of a pre-download offers the same, and its cancel ends the run without a result.
    ASSERT_TRUE(Follow(trainee, "pre_download_cancel.drive"));
    SaveScreenshot("pre_download_cancel.png");
    ASSERT_TRUE(trainee.app.Drive("click キャンセル"));
    // The cancel does not take effect within the click, so the flag is polled. The app then runs
    // on for a while, which gives a late result dialog the chance to show up before its absence is
    // checked.
    ASSERT_TRUE(trainee.Until("the run's end", [] { return PreDownloadManager::Instance()->flgCancel; }));
    ASSERT_TRUE(trainee.app.Drive("run 2"));
    EXPECT_FALSE(trainee.Shows("事前ダウンロードを実行中です"));
    EXPECT_FALSE(trainee.Shows("ダウンロードが完了しました"));
}

}  // namespace
}  // namespace orvale

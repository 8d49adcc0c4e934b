#include <gtest/gtest.h>

#include "catalogue/neighbours.h"
#include "content/storage/path_caller.h"
#include "engine/settings/settings.h"
#include "platform/store/files.h"
#include "tests/e2e/drive_script.h"
#include "tests/support/required.h"
#include "tests/support/screen.h"
#include "tests/support/trainee_fixture.h"
#include "tests/support/virtual_display.h"

namespace orvale {
namespace {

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

    trainee.app.Restart();
    EXPECT_TRUE(PathCaller::GetScenarioListPath().string().starts_with(card.Path().string()));
}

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
    trainee.cloud.Close();
    ASSERT_TRUE(Follow(trainee, "cloud_gone.drive"));
    EXPECT_FALSE(trainee.Shows("研修 1"));
    ASSERT_TRUE(trainee.app.Drive("look 0 0"));
    SaveScreenshot("offline.png");

    trainee.PublishScenarios(2);
    trainee.cloud.Reopen();
    EXPECT_TRUE(Follow(trainee, "cloud_back.drive"));
}

// The window cannot be read from outside, so each step is repeated until the cloud has seen its effect.
TEST(FrontEndWindow, LeadsFromTheFormToAScenarioByMouseAndKeys) {
    const TemporaryFolder folder;
    CloudFixture cloud;
    cloud.Publish(SmallScenario("s1"));
    cloud.SetUpDevice(folder / "config.toml", {});
    cloud.Inject({.kind = cloud::Fault::Kind::Delay,
                  .route = std::string(cloud::kProbeRoute),
                  .delay = std::chrono::seconds(3)});
    VirtualDisplay display;
    ChildProcess program({BuiltProgram("orvale"), "--config", folder / "config.toml", "--window"},
                         {{"DISPLAY", display.Name()}});
    const auto repeatUntil = [&](const std::string& input, const std::function<bool()>& done) {
        for (int tries = 0; tries < 200 && !done(); ++tries) display.Xdotool(input + " sleep 0.3");
        return done();
    };
    const auto clickAt = [](int x, int y) {
        return fmt::format("mousemove {} {} sleep 0.3 mousedown 1 sleep 0.2 mouseup 1 sleep 0.3", x, y);
    };

    // The watchdog's first probe leaves as the form comes up.
    ASSERT_TRUE(repeatUntil("mousemove 640 360", [&] { return cloud.IsDelaying(); })) << program.Errors();
    ASSERT_TRUE(display.Xdotool("sleep 2 " + clickAt(640, 232)));
    for (const std::string value : {CloudFixture::kUser, CloudFixture::kPassword, "headset-1"})
        ASSERT_TRUE(display.Xdotool("type " + value) && display.Xdotool("sleep 0.5 key Return sleep 0.5"));
    ASSERT_TRUE(repeatUntil("mousemove 640 360", [&] { return !cloud.FetchedKeys().empty(); })) << program.Errors();

    // The first card lies clear of the offer to join the group.
    EXPECT_TRUE(repeatUntil(clickAt(460, 160), [&] { return !cloud.Posts("ScenarioSelected").empty(); }));
}

}  // namespace
}  // namespace orvale

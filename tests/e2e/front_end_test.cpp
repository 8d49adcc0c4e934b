#include <gtest/gtest.h>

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
    ASSERT_TRUE(trainee.Until("the check", [] { return PreDownloadManager::Instance()->checkComplete(); }));
    EXPECT_TRUE(trainee.app.Drive("click PreDLDelete\nwait-text 削除可能なコンテンツはありません"));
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

}  // namespace
}  // namespace orvale

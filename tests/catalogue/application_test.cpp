/*
 * Drives the whole trainee application by script through the settings and the scenario list, and
 * saves screenshots on the way. Each test publishes its scenarios before signing in; two go
 * through the cloud and its dialogs, the last through the LAN transport, with a list file put on
 * disk by hand. Shown texts are matched by scripts, stored results through Catalogue and
 * PreDownloadManager.
 */
#include <gtest/gtest.h>

#include "catalogue/downloads/pre_download_manager.h"
#include "content/resources/resource_manager.h"
#include "content/storage/path_caller.h"
#include "platform/store/files.h"
#include "tests/support/screen.h"
#include "tests/support/trainee_fixture.h"

namespace orvale {
namespace {

TEST(CatalogueInTheApplication, DownloadsAndDeletesFromTheSettings) {
    TraineeFixture trainee;
    trainee.PublishScenarios(2);
    ASSERT_TRUE(trainee.SignIn());
    ASSERT_TRUE(
        trainee.app.Drive("click SettingButton\nclick PreDLStart\nlook 0 0\nwait-text コンテンツが2件あります\nrun 1"));
    SaveScreenshot("settings_download.png");
    ASSERT_TRUE(trainee.app.Drive("click CenterButton\nwait-text \"[ 完了：2　/　総数：2 ]\" 120\nclick 閉じる"));
    EXPECT_EQ(Catalogue::OnDevice().size(), 2);
    // The closed dialog does not prove that the run has ended. The delete works from the same
    // target list, so it must not be started before the run has emptied it.
    ASSERT_TRUE(
        trainee.Until("the end of the run", [] { return PreDownloadManager::Instance()->targetScenarios.empty(); }));
    ASSERT_TRUE(trainee.app.Drive(
        "click PreDLDelete\nclick CenterButton\nwait-text \"[ 完了：2 / 総数：2 ]\" 120\nlook 0 0\nrun 1"));
    SaveScreenshot("settings_deleted.png");
    EXPECT_TRUE(Catalogue::OnDevice().empty());
}

TEST(CatalogueInTheApplication, AFailedDownloadIsShownAndLeadsBackToTheList) {
    TraineeFixture trainee;
    trainee.PublishScenarios(1);
    ASSERT_TRUE(trainee.SignIn());
    // No count is given, unlike kAlways elsewhere, so the second click on the same scenario gets
    // through.
    trainee.cloud.Inject({.subject = "logo.png"});
    ASSERT_TRUE(
        trainee.app.Drive("click \"研修 1\"\nlook 0 0\nwait-text logo.pngのダウンロードに失敗しました。\nrun 1"));
    SaveScreenshot("fetch_failed.png");
    EXPECT_TRUE(trainee.app.Drive("click \"研修 1\"\nwait-scene Deze"));
}

TEST(CatalogueInTheApplication, ALanSignInChecksTheStoredListAgainstTheTrainersServer) {
    TraineeFixture trainee({.transport = "lan", .lanPort = 0});
    const cloud::ScenarioSource source = SmallScenario("s1");
    trainee.cloud.Publish(source);
    ASSERT_TRUE(
        WriteFile(PathCaller::GetScenarioListPath() / "demo.json", WriteRecord(JsonScenarioList{{source.record}})));
    ASSERT_TRUE(trainee.SubmitForm());
    ResourceManager::Get().p2pUrl = trainee.cloud.Address();

    const PreDownloadManager& manager = *PreDownloadManager::Instance();
    ASSERT_TRUE(trainee.Until("the status check", [&] { return manager.checkComplete(); }));
    EXPECT_TRUE(manager.preStatus.Contains("NoCategory/s1"));
    // The same total that DownloadsTest expects for a small scenario with nothing on the device.
    EXPECT_EQ(manager.totalResourcesCount, 9);
    EXPECT_TRUE(trainee.cloud.FetchedKeys().empty());
}

}  // namespace
}  // namespace orvale

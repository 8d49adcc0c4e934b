/*
 * Tests the pre-download manager from the status check through download, cancel and delete to the
 * reports and dialogs that tell of them. Most tests publish small scenarios, inject faults or
 * delays into the test cloud, start a run and compare the trainer's reports, the shown texts and
 * the folders with what is expected. Statuses come from comparing the disk with the published
 * resource lists, so tests change either side and check again. One test kills a process in the
 * middle of a run and lets a new device inherit its storage. The LAN tests at the end close the
 * cloud and prepare a scenario from a plain file server.
 */
#include <csignal>
#include <cstdlib>

#include "catalogue/dialogs/content_list_dialog.h"
#include "catalogue/neighbours.h"
#include "catalogue/services.h"
#include "classroom/network_utility.h"
#include "content/records/record_limits.h"
#include "content/storage/marker_file.h"
#include "content/storage/path_caller.h"
#include "content/storage/scenario_folder.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/settings/settings.h"
#include "media/neighbours.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "tests/catalogue/catalogue_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/movie_server.h"
#include "tests/support/screen.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;
using Constants::QualityMode;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using enum ContentStatus;

class DownloadsTest : public CatalogueTest {
protected:
    static void Open(const char* kind) { ClientDialogManager::Instance()->CallContentListDialog(kind); }

    // Delays a request whose subject matches. The minute is not meant to pass: tests end it with
    // ClearFaults.
    void HoldBack(std::string subject) {
        cloud.Inject(
            {.kind = cloud::Fault::Kind::Delay, .subject = std::move(subject), .delay = std::chrono::minutes(1)});
    }
    // Makes sure that the delayed request has been sent, so that what follows meets the work in
    // its middle.
    void AwaitHeldBack() {
        ASSERT_TRUE(RunUntil([&] { return cloud.IsDelaying(); }));
    }
    std::pair<ContentStatus, int> Check(const JsonScenario& scenario) {
        Finish(Manager().CheckPreDonwloadStatus({scenario}));
        return {Manager().preStatus.Get(StatusKey(scenario)), Manager().totalResourcesCount};
    }
};

TEST_F(DownloadsTest, TheStatusFollowsTheDiskAndTheCloud) {
    cloud::ScenarioSource source = SmallScenario("s1");
    const JsonScenario scenario = source.record;
    cloud.Publish(source);
    // The total is 3 for a scenario with nothing to fetch, plus one for each file still needed.
    // This one has six files: 3 + 6 = 9.
    EXPECT_EQ(Check(scenario), std::pair(notDL, 9));
    ASSERT_TRUE(Download(scenario));
    // A plain download leaves out the movie, so one file is still needed: 3 + 1 = 4.
    EXPECT_EQ(Check(scenario), std::pair(streamingOnlyDL, 4));
    PreDownload({scenario});
    EXPECT_EQ(Check(scenario), std::pair(compDL, 3));

    // The stored files are intact, but without a list to compare them with, the scenario counts as
    // outdated and all its files as needed, hence 9 again.
    cloud.Inject({.subject = "resources.json"});
    EXPECT_EQ(Check(scenario), std::pair(updateDL, 9));
    // Dropping a sound from the published scenario needs no download, so the status stays
    // complete.
    source.sounds.clear();
    cloud.Publish(source);
    EXPECT_EQ(Check(scenario), std::pair(compDL, 3));
    // Only the movie differs now. A stale movie counts like a missing one, and the rest is still
    // usable.
    source.movies[0].content.push_back('x');
    cloud.Publish(source);
    EXPECT_EQ(Check(scenario), std::pair(streamingOnlyDL, 4));
    // A missing plot file outweighs the movie: the status becomes updateDL, and two files are
    // needed, 3 + 2 = 5.
    fs::remove(*ScenarioFolder(scenario) / "[plot]/second.json");
    EXPECT_EQ(Check(scenario), std::pair(updateDL, 5));
}

TEST_F(DownloadsTest, ChecksTakeTurnsAndLeaveTheCurrentScenarioAlone) {
    const Scenarios all = {Publish("s1"), Publish("s2", {{"a"}, {"b"}})};
    ResourceManager::Get().Select({.id = "playing"});
    // Started but not awaited, so the second check is asked for while the first is still open.
    Start(Manager().CheckPreDonwloadStatus(all));
    EXPECT_FALSE(Manager().checkComplete());
    // The same scenario twice must give one entry. The later check also replaces the first one's
    // table, so s1 is gone from the holdings below.
    Finish(Manager().CheckPreDonwloadStatus({all[1], all[1]}));
    EXPECT_TRUE(Manager().checkComplete());
    Manager().SendHaveContentStatus();
    EXPECT_EQ(TakeHoldings(), "HaveContent,a/b/s2*notDL");
    // The check works through other scenarios' paths, but must leave the selected one as it was.
    EXPECT_EQ(ResourceManager::Get().scenarioName, "/playing");
}

// Several lists are asked for at once, but the table and the failure notices come out in the catalogue's order.
TEST_F(DownloadsTest, TheCheckFetchesSeveralAtOnceAndTellsInOrder) {
    Scenarios all;
    for (int number = 0; number < 12; ++number) all.push_back(Publish(fmt::format("s{}", number)));
    ASSERT_TRUE(Download(all[5]));
    std::vector<std::string> notices;
    const Log::Tap tap([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning && line.find("resources.json") != std::string_view::npos)
            notices.emplace_back(line);
    });
    // Counts the list requests that the cloud has dealt with. One that is still held back is not
    // among them, while one answered with an injected failure is.
    const auto requested = [&] {
        return std::ranges::count_if(cloud.Requests(), [](const cloud::Received& request) {
            return request.subject.ends_with("resources.json");
        });
    };
    const auto check = [&](int fetchesAtOnce, std::initializer_list<const char*> heldBack) {
        // Set anew for each check, since the two phases differ in how many lists may be asked for
        // at once.
        CatalogueSettings::Get().statusFetches = fetchesAtOnce;
        cloud.ForgetRequests();
        notices.clear();
        cloud.Inject({.times = cloud::Fault::kAlways, .subject = "s3/resources.json"});
        cloud.Inject({.times = cloud::Fault::kAlways, .subject = "s9/resources.json"});
        for (const char* subject : heldBack) HoldBack(subject);
        Start(Manager().CheckPreDonwloadStatus(all));
        AwaitHeldBack();
    };
    const auto release = [&] {
        // The held lists come before s3 in the catalogue, so its notice must still be waiting,
        // even if its fetch has already failed.
        EXPECT_TRUE(notices.empty());
        // This also lifts the faults on s3 and s9. In the first phase neither has been asked for
        // yet, so they succeed there; in the second both have failed before the release.
        cloud.ClearFaults();
        ASSERT_TRUE(RunUntil([&] { return Manager().checkComplete(); }));
    };

    // Two held back take both places.
    check(2, {"s0/resources.json", "s1/resources.json"});
    // Absence can only be shown by waiting: the loop ends at the first request or after half a
    // second, and the count tells which.
    const auto later = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    RunUntil([&] { return requested() > 0 || std::chrono::steady_clock::now() > later; });
    EXPECT_EQ(requested(), 0);
    release();

    // One held back keeps none of the rest waiting, and the progress counts the settled ones before it.
    check(8, {"s2/resources.json"});
    // Twelve lists less the held s2 make 11. This also proves that s3 and s9 have had their
    // failures.
    EXPECT_TRUE(RunUntil([&] { return requested() == 11; }));
    // Only s0 and s1 lie before the held s2, so the progress is 2 although later ones are settled
    // too.
    EXPECT_TRUE(RunUntil([&] { return Manager().Progress()->done == 2; }));
    EXPECT_EQ(Manager().Progress()->total, 12);
    release();
    EXPECT_FALSE(Manager().Progress());

    std::vector<std::string> keys;
    for (const auto& [key, status] : Manager().preStatus) keys.push_back(key);
    std::vector<std::string> expected;
    for (const JsonScenario& scenario : all) expected.push_back(StatusKey(scenario));
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(Manager().preStatus.Get(StatusKey(all[5])), streamingOnlyDL);
    // Nothing of s3 is stored, so a list that cannot be fetched leaves it at notDL, not updateDL.
    EXPECT_EQ(Manager().preStatus.Get(StatusKey(all[3])), notDL);
    ASSERT_EQ(notices.size(), 2);
    EXPECT_THAT(notices[0], HasSubstr("/s3/resources.json"));
    EXPECT_THAT(notices[1], HasSubstr("/s9/resources.json"));
}

// A list padded with blanks past the size of a resource list is refused as it arrives, so the check holds no more
// than its places' worth of lists however many are padded; the padded ones count as lists that could not be fetched.
TEST_F(DownloadsTest, TheCheckRefusesPaddedListsAsTheyArrive) {
    Scenarios all;
    for (int number = 0; number < 40; ++number) all.push_back(Publish(fmt::format("s{}", number)));
    // Both must be downloaded before the lists are padded and the limit is lowered, or these
    // downloads would meet the limit themselves.
    ASSERT_TRUE(Download(all[0]));
    ASSERT_TRUE(Download(all[1]));
    RecordLimits::Get().resourceListBytes = std::size_t{64} << 10;
    for (const JsonScenario& scenario : std::span(all).subspan(1)) {
        const fs::path list = cloud.FolderOf(scenario) / "resources.json";
        std::string text = *ReadTextFile(list);
        // Blanks behind the opening bracket keep the JSON valid, so nothing but its size can have
        // it refused: 1 MiB against a limit of 64 KiB.
        text.insert(1, std::string(std::size_t{1} << 20, ' '));
        ASSERT_TRUE(WriteFile(list, text));
    }
    Finish(Manager().CheckPreDonwloadStatus(all));
    ASSERT_TRUE(Manager().checkComplete());
    // The one list left unpadded shows that the lowered limit still lets ordinary lists through.
    EXPECT_EQ(Manager().preStatus.Get(StatusKey(all[0])), streamingOnlyDL);
    // Stored but without a usable list, so outdated; the others have nothing stored and stay at
    // notDL.
    EXPECT_EQ(Manager().preStatus.Get(StatusKey(all[1])), updateDL);
    for (const JsonScenario& scenario : std::span(all).subspan(2))
        EXPECT_EQ(Manager().preStatus.Get(StatusKey(scenario)), notDL) << scenario.id;
}

TEST_F(DownloadsTest, ARunReportsInOrderAndGivesTheAutomaticModeBack) {
    PreDownload({Publish("s1")});
    // The first pair counts from 3 to 9, one step for each of the six files. The last three
    // numbers are scenarios completed, in total and failed. The check that follows the run sets
    // the total back to 3, which gives "9:3" before the holdings are sent.
    EXPECT_THAT(TakeReports(),
                ElementsAre("Training,ContentsDownloading", "Download,3:9:0:0:1:0", "Download,4:9:0:0:1:0",
                            "Download,5:9:0:0:1:0", "Download,6:9:0:0:1:0", "Download,7:9:0:0:1:0",
                            "Download,8:9:0:0:1:0", "Download,9:9:0:0:1:0", "Training,Waiting", "Download,9:3:0:1:1:0",
                            "HaveContent,NoCategory/s1*compDL", "Content,Waiting"));
    EXPECT_TRUE(neighbours::PlayModeIsAutomatic());
    EXPECT_EQ(Settings::Get().PlayMode, QualityMode::Normal);

    // With the automatic mode off beforehand, a run has nothing to give back and leaves the
    // download quality set. Even an empty run goes through to its final report.
    neighbours::SetPlayModeAutomatic(false);
    PreDownload({});
    EXPECT_THAT(ShownTexts(), HasSubstr("[ 完了：0　/　総数：0 ]"));
    EXPECT_EQ(Settings::Get().PlayMode, QualityMode::Download);
}

TEST_F(DownloadsTest, DownloadCancelAndDeleteThroughTheDialogs) {
    Scenarios all;
    for (const char* id : {"s1", "s2", "s3", "s4", "s5", "s6"}) all.push_back(Publish(id));
    all.push_back(Publish("deep", {{"a"}, {"b"}}));
    // The expected report when s1 has one status and the rest share another, in catalogue order,
    // such as "HaveContent,NoCategory/s1*compDL:NoCategory/s2*notDL" and so on to
    // "a/b/deep*notDL".
    const auto holdings = [&](std::string_view first, std::string_view others) {
        std::string report = fmt::format("HaveContent,NoCategory/s1*{}", first);
        for (const JsonScenario& scenario : std::span(all).subspan(1))
            report += fmt::format(":{}*{}", StatusKey(scenario), others);
        return report;
    };
    ASSERT_TRUE(Drive(""));
    CheckCatalogue();

    Open(ContentListDialog::kSelectDownload);
    ASSERT_TRUE(Drive("wait-text ダウンロードが必要なコンテンツが7件あります\nwait-text \"1 / 2\""));
    SaveScreenshot("select_download.png");
    ASSERT_TRUE(Drive("click PagePlus\nwait-text \"2 / 2\"\nwait-text deep"));
    // A page holds six rows, so s1 to s6 fill the first and only the seventh scenario is on the
    // second.
    EXPECT_THAT(ShownTexts(), Not(HasSubstr("シナリオ s")));
    // Stops the run inside s2: s1 is complete, and s2 stands at 7 of 9, which is shown rounded
    // down as 77%.
    HoldBack("s2/[sprite]");
    ASSERT_TRUE(Drive("click ダウンロード\nlook 0 0\nwait-text [完了：1　/　総数：7]\nwait-text 77%"));
    SaveScreenshot("download_progress.png");

    AwaitHeldBack();
    // Clears the list so that the comparison after the cancel also shows that the cancelled run
    // sent no closing reports.
    TakeReports();
    Command("cancel_download");
    // The command arrives through the room, so wait until the manager has noted it, then give the
    // run some frames to stop.
    ASSERT_TRUE(RunUntil([] { return Manager().flgCancel; }));
    RunFrames();
    cloud.ClearFaults();
    CheckCatalogue();
    Manager().SendHaveContentStatus();
    EXPECT_THAT(TakeReports(), ElementsAre(holdings("compDL", "notDL")));
    EXPECT_EQ(ShownTexts(), "");
    // What s2 had already received stays on disk, although its status is notDL. The run never
    // reached s3.
    EXPECT_TRUE(FileExists(*ScenarioFolder(all[1]) / "[sound]/beep.wav"));
    EXPECT_FALSE(HasFolder(all[2]));
    // Unlike a finished run, a cancelled one does not give the automatic mode back.
    EXPECT_EQ(Settings::Get().PlayMode, QualityMode::Download);
    EXPECT_FALSE(neighbours::PlayModeIsAutomatic());

    Open(ContentListDialog::kSelectDownload);
    // Six, because s1 was completed before the cancel and is no longer offered.
    ASSERT_TRUE(Drive("click CenterButton\nlook 0 0\nwait-text \"[ 完了：6　/　総数：6 ]\" 120"));
    SaveScreenshot("downloaded.png");
    EXPECT_EQ(TakeHoldings(), holdings("compDL", "compDL"));
    for (const JsonScenario& scenario : all) ExpectAsInBucket(scenario);
    ASSERT_TRUE(Drive("click 閉じる\nlook 0 0"));
    Open(ContentListDialog::kSelectDownload);
    ASSERT_TRUE(Drive("wait-text 全てのコンテンツが最新の状態です"));
    SaveScreenshot("nothing_to_download.png");
    ASSERT_TRUE(Drive("click CloseButton\nlook 0 0"));

    // A user's marker lies outside the scenario's folder, so the delete has to remove it
    // separately; the check on the marker folder below depends on this.
    ASSERT_TRUE(WriteFile(*MarkerFile(all[0]), "1"));
    Open(ContentListDialog::kSelectDelete);
    ASSERT_TRUE(Drive("wait-text 全コンテンツを一括削除します"));
    SaveScreenshot("select_delete.png");
    ASSERT_TRUE(Drive("click 削除\nlook 0 0\nwait-text [完了：7　/　総数：7]"));
    SaveScreenshot("delete_progress.png");
    ASSERT_TRUE(Drive("wait-text \"[ 完了：7 / 総数：7 ]\" 120"));
    SaveScreenshot("deleted.png");
    ASSERT_TRUE(Drive("click 閉じる"));
    EXPECT_EQ(TakeHoldings(), holdings("notDL", "notDL"));
    // With the last scenario gone, the folder that held them all must go as well.
    EXPECT_FALSE(FolderExists(PathCaller::GetScenarioDownloadPath()));
    EXPECT_FALSE(FolderExists(*UserMarkerFolder()));
    Open(ContentListDialog::kSelectDelete);
    EXPECT_THAT(ShownTexts(), HasSubstr("削除可能なコンテンツはありません"));
}

TEST_F(DownloadsTest, TheChoicesSayWhyTheyCannotBeOffered) {
    Publish("s1");
    ASSERT_TRUE(Drive(""));
    Open(ContentListDialog::kSelectDelete);
    // The catalogue has not been fetched since the sign-in, so there is nothing to list and the
    // page count is 0 / 0.
    ASSERT_TRUE(Drive("wait-text 通信エラー"));
    SaveScreenshot("no_connection.png");
    EXPECT_THAT(ShownTexts(), AllOf(HasSubstr("視聴可能シナリオの確認ができません"), HasSubstr("0 / 0")));
    // Now the list is there but no status check has run, which gives a different message and still
    // no button to start with.
    Finish(Catalogue::Refresh());
    Open(ContentListDialog::kSelectDownload);
    EXPECT_THAT(ShownTexts(), HasSubstr("コンテンツのチェックに失敗しました"));
    EXPECT_FALSE(Scenes().Find("CenterButton"));
}

TEST_F(DownloadsTest, FailuresAreToldApartByKeyEvenWithoutAProgressDialog) {
    // Two scenarios share an id and differ only in category, so failures must be kept by "a/twin"
    // and "b/twin". The third is unpublished, and its id cannot name a folder.
    const Scenarios targets = {Publish("twin", {{"a"}}), Publish("twin", {{"b"}}), {.id = ".."}};
    cloud.Inject({.times = cloud::Fault::kAlways, .subject = "a/twin/[sound]"});
    ASSERT_TRUE(Drive(""));
    PreDownload(targets);
    EXPECT_THAT(TakeReports(),
                AllOf(Contains(testing::EndsWith(":1:1:3:2")), Contains("HaveContent,a/twin*updateDL:b/twin*compDL")));
    EXPECT_THAT(ShownTexts(), AllOf(HasSubstr("[ 失敗：2　/　完了:1　/　総数:3 ]"), HasSubstr("シナリオ twin")));
    SaveScreenshot("download_failed.png");
}

TEST_F(DownloadsTest, TheFailureListOutlivesTheRun) {
    Scenarios targets;
    for (int index = 1; index <= 7; ++index) targets.push_back(Publish(fmt::format("s{}", index)));
    cloud.Inject({.times = cloud::Fault::kAlways, .subject = "resources.json"});
    PreDownload(targets);
    // The run has cleared its targets, so the second page can only come from a list of failures
    // kept apart from them. Seven failures at six to a page put s7 there.
    ASSERT_TRUE(Manager().targetScenarios.empty());
    Scenes().Find<Pager>()->OnClickPlusButton();
    EXPECT_THAT(ShownTexts(), HasSubstr("シナリオ s7"));
}

TEST_F(DownloadsTest, ASecondStartReplacesTheFirst) {
    const Scenarios all = {Publish("s1"), Publish("s2"), Publish("s3")};
    HoldBack("s1/[sound]");
    Manager().PreDLStart({all[0], all[1]});
    AwaitHeldBack();
    // The first run is still stuck in s1 here. Its s2 must never be fetched, and its partly
    // fetched s1 stays at notDL.
    PreDownload({all[2]});
    cloud.ClearFaults();
    EXPECT_EQ(TakeHoldings(), "HaveContent,NoCategory/s1*notDL:NoCategory/s2*notDL:NoCategory/s3*compDL");
    // The replaced run had also changed the mode, so the second must give back the state from
    // before both.
    EXPECT_TRUE(neighbours::PlayModeIsAutomatic());
}

TEST_F(DownloadsTest, AFullDiskIsAReportedFailureThatTheNextRunMends) {
    cloud::ScenarioSource source = SmallScenario("s1");
    source.movies[0].content.assign(1 << 20, 'm');
    cloud.Publish(source);
    {
        // The 1 MiB movie exceeds this half MiB, while the small files fit, so just the movie is
        // missing afterwards. The limit ends with the block, before the next run.
        const FullDisk full(1 << 19);
        PreDownload({source.record});
    }
    EXPECT_THAT(ShownTexts(), HasSubstr("[ 失敗：1　/　完了:0　/　総数:1 ]"));
    EXPECT_EQ(TakeHoldings(), "HaveContent,NoCategory/s1*streamingOnlyDL");
    PreDownload({source.record});
    ExpectAsInBucket(source.record);
}

TEST_F(DownloadsTest, AChosenDeleteGoesOnPastWhatIsMissingOrUnfit) {
    const Scenarios held = {Publish("s1"), Publish("kept")};
    const JsonScenario missing = Publish("missing");
    ASSERT_TRUE(Drive(""));
    PreDownload(held);
    // The dialog of the finished download is still open and has to make way for that of the
    // delete.
    ClientDialogManager::Instance()->openDialog->CloseDialog();
    // A leftover of an interrupted movie download is in no resource list, but must go with the
    // folder.
    ASSERT_TRUE(WriteFile(*ScenarioFolder(held[0]) / "[movie]/temp/half.mp4", "m"));
    TakeReports();

    // A scenario that is not on disk counts as deleted, while the two ids that cannot name a
    // folder fail. The valid one comes last, to show that failures do not stop the run.
    Manager().targetScenarios = {missing, {.id = ""}, {.id = ".."}, held[0]};
    Manager().PreDLDelete("chosen");
    AwaitReport("HaveContent,");
    const std::vector<std::string> reports = TakeReports();
    // All four were dealt with and two of them failed; the dialog gives the same result as two
    // failed and two completed.
    EXPECT_THAT(reports, Contains(AllOf(StartsWith("Delete,"), testing::EndsWith(":4:4:2"))));
    EXPECT_EQ(reports.back(), "HaveContent,NoCategory/s1*notDL:NoCategory/kept*compDL:NoCategory/missing*notDL");
    EXPECT_FALSE(HasFolder(held[0]));
    ExpectAsInBucket(held[1]);
    // Each failure has its row, even where the id could not name a folder.
    EXPECT_THAT(ShownTexts(), AllOf(HasSubstr("[失敗：2 / 完了:2 / 総数:4 ]"), HasSubstr("「」"), HasSubstr("「..」"),
                                    HasSubstr("1 / 1"), Not(HasSubstr("kept"))));
    for (const char* arrow : {"PageMinus", "PagePlus"})
        EXPECT_FALSE(Scenes().Find(arrow)->Get<Button>()->Interactable());
    SaveScreenshot("delete_failed.png");
}

TEST_F(DownloadsTest, ADeleteSparesTheCategoryThatSharesItsPath) {
    // "a/fire" is both the first scenario's key and the category path of the other two, so
    // removing that folder whole would take them along.
    const Scenarios all = {Publish("fire", {{"a"}}), Publish("s1", {{"a"}, {"fire"}}),
                           Publish("s2", {{"a"}, {"fire"}, {"b"}})};
    PreDownload(all);
    TakeReports();
    Manager().targetScenarios = {all[0]};
    Manager().PreDLDelete("chosen");
    EXPECT_EQ(TakeHoldings(), "HaveContent,a/fire*notDL:a/fire/s1*compDL:a/fire/b/s2*compDL");
    EXPECT_THAT(ShownTexts(), HasSubstr("[ 完了：1 / 総数：1 ]"));
    EXPECT_FALSE(HasFolder(all[0]));
    ExpectAsInBucket(all[1]);
}

// Downloads two scenarios below `remains`, where it leaves links to its storage and its bucket, and is killed as the
// second one's movie begins to arrive.
void DieWhileDownloading(const fs::path& remains) {
    // Must be set before the device is made, so that its temporary folders lie below `remains`,
    // which outlives the killed process.
    setenv("TMPDIR", remains.c_str(), 1);
    CatalogueWorld device;
    cloud::ScenarioSource large = SmallScenario("s2");
    large.movies[0].content.assign(16 << 20, 'm');
    const Scenarios all = {device.Publish("s1"), large.record};
    device.cloud.Publish(large);
    // The parent process cannot know the names of these folders, so links with fixed names lead it
    // there.
    fs::create_directory_symlink(device.Internal(), remains / "storage");
    fs::create_directory_symlink(device.cloud.FolderOf(all[0]).parent_path(), remains / "bucket");

    device.Manager().PreDLStart(all);
    const fs::path movies = *ScenarioFolder(all[1]) / "[movie]";
    // SIGKILL runs no destructors, so the folders stay as they are at that moment. If no movie
    // appears, the function returns and the parent's ASSERT_EXIT fails.
    if (device.RunUntil([&] { return fs::exists(movies) && !fs::is_empty(movies); })) std::raise(SIGKILL);
}

TEST(DownloadsDeathTest, AKilledRunIsFinishedByTheNext) {
    const TemporaryFolder remains;
    ASSERT_EXIT(DieWhileDownloading(remains.Path()), testing::KilledBySignal(SIGKILL), "");

    CatalogueWorld device;
    const Scenarios all = {device.Publish("s1"), device.Publish("s2")};
    // Puts the dead device's folder in the place of the new one's. The target is removed first,
    // because a rename cannot replace a folder that has contents.
    const auto inherit = [&](const char* link, const fs::path& place) {
        fs::remove_all(place);
        fs::rename(fs::read_symlink(remains / link), place);
    };
    inherit("storage", device.Internal());
    // The bucket moves too, so s2 is again the large scenario that was being fetched, not the
    // small one just published.
    inherit("bucket", device.cloud.FolderOf(all[0]).parent_path());

    device.CheckCatalogue();
    // The movie of s2 began only after s1 was finished, so s1 is complete while the broken-off s2
    // counts as not downloaded.
    EXPECT_THAT(device.Manager().preStatus.Values(), ElementsAre(compDL, notDL));
    device.PreDownload(all);
    EXPECT_EQ(device.TakeHoldings(), "HaveContent,NoCategory/s1*compDL:NoCategory/s2*compDL");
    for (const JsonScenario& scenario : all) device.ExpectAsInBucket(scenario);
}

// The cloud only authors the scenario and leaves the list file; then it is closed.
class LanTest : public DownloadsTest {
protected:
    LanTest() {
        Serve();
        // The refresh needs the open cloud and leaves the list file. Clearing the entries
        // afterwards makes the LAN side depend on that file.
        Finish(Catalogue::Refresh());
        Catalogue::Entries().clear();
        cloud.Close();
        ClassroomSettings::Get().transport = Transport::Lan;
        // Cuts the path off the URL. The size of the literal includes its terminator, 8 in all, so
        // the search starts one character into the host, behind the slashes of the scheme.
        ResourceManager::Get().p2pUrl = server.Url().substr(0, server.Url().find('/', std::size("http://")));
    }

    // Publishing still writes the bucket's folder after the cloud is closed. The copy overwrites
    // files but does not remove any that the new version lacks.
    void Serve() {
        cloud.Publish(source);
        fs::copy(cloud.FolderOf(source.record), Served(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    fs::path Served() const { return server.folder / source.record.id; }
    bool Prepare() {
        neighbours::SetChosenScenarioId(source.record.id);
        Finish(Preparer().ScenarioDownload());
        return Preparer().successDL;
    }
    // A preparation leaves the movie to be streamed, so it is the one difference allowed between
    // the served folder and the stored one.
    void ExpectAllButMovies() {
        std::map<std::string, std::string> expected = FolderContent(Served());
        expected.erase("[movie]/clip.mp4");
        EXPECT_TRUE(FolderContent(*ScenarioFolder(source.record)) == expected);
    }

    MovieServer server;
    // The id has a space, a '#' and letters beyond ASCII. Unescaped, the '#' would cut the rest
    // off the request's URL.
    cloud::ScenarioSource source = SmallScenario("避難 #1", {{"a"}});
};

TEST_F(LanTest, AScenarioComesFromAPlainStaticServer) {
    ASSERT_TRUE(Prepare());
    RunFrames();
    EXPECT_EQ(Scenes().ActiveName(), "Initialize");
    ExpectAllButMovies();
    EXPECT_EQ(Check(source.record).first, streamingOnlyDL);

    // What is up to date is not asked for again.
    fs::remove(Served() / "[sprite]/logo.png");
    EXPECT_TRUE(Prepare());
}

TEST_F(LanTest, AFailedUpdateIsReportedAndFetchedAgain) {
    ASSERT_TRUE(Prepare());
    source.sprites = {SmallPicture("logo.png", 4, 4)};
    source.textures = {SmallPicture("sky.jpg", 16, 8, 10)};
    Serve();
    // The new list names a changed logo that the server no longer has, so this one fetch fails
    // while the changed texture can still arrive.
    fs::remove(Served() / "[sprite]/logo.png");
    EXPECT_FALSE(Prepare());
    // One failed file does not undo the others, but the scenario stays marked as outdated, so that
    // the next preparation fetches the rest.
    EXPECT_EQ(*ReadFile(*ScenarioFolder(source.record) / "[texture]/sky.jpg"), source.textures[0].content);
    EXPECT_EQ(Check(source.record).first, updateDL);

    Serve();
    ASSERT_TRUE(Prepare());
    ExpectAllButMovies();
}

TEST_F(LanTest, AFileNameCannotLeaveTheFolder) {
    JsonResource list = *ResourceManager::JsonGet<JsonResource>(Served() / "resources.json");
    // From the scenario's sound folder, two steps up lead to the server's root, where the file
    // below is put. The request would succeed if it were made, so the failure shows that the name
    // itself was refused.
    list.sounds[0].sound_name = "../../escaped.wav";
    ASSERT_TRUE(WriteFile(Served() / "resources.json", WriteRecord(list)));
    ASSERT_TRUE(WriteFile(server.folder / "escaped.wav", "x"));
    EXPECT_FALSE(Prepare());
    EXPECT_FALSE(server.WasAskedFor("escaped"));
}

}  // namespace
}  // namespace orvale

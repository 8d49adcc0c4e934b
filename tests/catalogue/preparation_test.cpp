/*
 * Runs scenario preparation from the chosen id through the download to the play scene, and judges
 * it by the reports sent, the scene reached and the files left on disk. A test publishes scenarios
 * to the fixture's cloud, picks one by id and runs the download routine; faults injected into the
 * cloud bring about the failure cases. The settings, the catalogue and the resource manager are
 * shared state, so a test sets the modes it depends on before it starts a routine. TakeReports
 * empties the list it returns, so an expectation covers just what was sent since the call before
 * it.
 */
#include "accounts/records/marker_record.h"
#include "catalogue/neighbours.h"
#include "catalogue/view_count.h"
#include "classroom/messages/status_messages.h"
#include "content/storage/path_caller.h"
#include "content/storage/scenario_folder.h"
#include "content/storage/storage_manager.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/scenes/scene_names.h"
#include "engine/settings/settings.h"
#include "media/neighbours.h"
#include "platform/store/files.h"
#include "tests/catalogue/catalogue_fixture.h"
#include "tests/support/screen.h"

namespace orvale {
namespace {

using Constants::QualityMode;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class PreparationTest : public CatalogueTest {
protected:
    // Whether it reached the play scene.
    bool Prepare(const std::string& id) {
        // Leaves the play scene of an earlier run first; otherwise a preparation that failed could
        // still find that scene active and return true.
        Scenes().Load(SceneNames::kInput);
        RunFrames();
        neighbours::SetChosenScenarioId(id);
        Finish(Preparer().ScenarioDownload());
        RunFrames();
        return Scenes().ActiveName() == "Initialize";
    }
};

TEST_F(PreparationTest, SelfStudyDownloadsLoadsAndStarts) {
    const JsonScenario scenario = Publish("s1");
    // The switch starts inactive, so finding it active at the end shows that the preparation
    // turned it on.
    Preparer().selfVideoControlOnOff = Preparer().GetNode().AddChild("Switch");
    Preparer().selfVideoControlOnOff->SetActive(false);

    ASSERT_TRUE(Prepare("s1"));
    // A self-study run reports just the full count, while a group run, as the next test shows,
    // reports every step from 0:6 on. The wait for play is passed here without a start from
    // outside.
    EXPECT_THAT(TakeReports(), ElementsAre("ready:false", "Training,ContentsDownloading", "Download,6:6", "ready:true",
                                           "Training,ContentsPlayWaiting", "play:true", "Training,ContentsPlaying"));
    EXPECT_EQ(InnerResourceManager::Instance().Plots().size(), 2U);
    // The movie is not among what this preparation fetches; after one in Download mode the folder
    // has to match the bucket.
    EXPECT_FALSE(FileExists(*ScenarioFolder(scenario) / "[movie]/clip.mp4"));
    EXPECT_TRUE(Preparer().selfVideoControlOnOff->Active());
    // The log entry may reach the cloud after the routine has ended, so it is awaited and not read
    // at once.
    ASSERT_TRUE(RunUntil([&] { return !cloud.Posts("ScenarioSelected").empty(); }));
    EXPECT_EQ(cloud.Posts("ScenarioSelected").at(0).Get("SELECT_SCENARIO_LOG"), "s1");
}

TEST_F(PreparationTest, GroupWaitsForANewStartEveryTime) {
    Publish("s1");
    Settings::Get().TrainingMode = Constants::ClientTrainingMode::Group;
    neighbours::SetChosenScenarioId("s1");
    // The start flag set at the end of the first round must not carry over: if it did, the second
    // round would go straight on to play and its list would not end at the wait.
    for (int round = 0; round < 2; ++round) {
        const Routine preparation = Preparer().ScenarioDownload();
        Start(preparation);
        AwaitReport("Training,ContentsPlayWaiting");
        // Three idle seconds must add nothing, so the last report is still the one for waiting.
        RunSeconds(3);
        EXPECT_THAT(TakeReports(),
                    ElementsAre("ready:false", "Training,ContentsDownloading", "Download,0:6", "Download,1:6",
                                "Download,2:6", "Download,3:6", "Download,4:6", "Download,5:6", "Download,6:6",
                                "ready:true", "Training,ContentsPlayWaiting"));
        ReadyToPlayScenario::isPlay() = true;
        RunSeconds(1.1);
        EXPECT_TRUE(preparation.Done());
        EXPECT_THAT(TakeReports(), ElementsAre("play:true", "Training,ContentsPlaying"));
    }
}

TEST_F(PreparationTest, PlayModeFollowsTheQualityOnlyWhenAutomatic) {
    using enum QualityMode;
    // A mode asked for by name wins over the quality: Normal quality with Download asked gives
    // Download. With Auto asked, an automatic setting takes over Normal or Download from the
    // quality, while High and Auto end in Low. Without the automatic setting Normal quality has no
    // effect, and the Low set in the loop remains.
    const struct {
        bool automatic;
        QualityMode quality, asked, expected;
    } cases[] = {{true, Normal, Auto, Normal}, {true, Download, Auto, Download}, {true, High, Auto, Low},
                 {true, Auto, Auto, Low},      {false, Normal, Auto, Low},       {true, Normal, Download, Download}};
    for (const auto& [automatic, quality, asked, expected] : cases) {
        neighbours::SetPlayModeAutomatic(automatic);
        Settings::Get().Quality = quality;
        // Every case starts from Low, so a Download left by the case before cannot pass for this
        // one's result.
        Settings::Get().PlayMode = Low;
        // The movie flag checked below belongs to the selected scenario, so a fresh record is
        // selected for each case.
        ResourceManager::Get().Select({.id = "s1"});
        ScenarioManager::SelectPlayMode(asked);
        EXPECT_EQ(Settings::Get().PlayMode, expected);
        EXPECT_EQ(ResourceManager::Get().scenario->isDownloadMovie, expected == Download);
    }
}

TEST_F(PreparationTest, DownloadModePlaysOnlyWhatWasDownloadedBefore) {
    const JsonScenario scenario = Publish("s1");
    ASSERT_TRUE(Drive(""));
    Settings::Get().Quality = QualityMode::Download;
    EXPECT_FALSE(Prepare("s1"));
    // A refused preparation must not leave a folder behind, since the mere presence of one counts
    // as downloaded, as the second half of this test shows.
    EXPECT_FALSE(HasFolder(scenario));
    // Not even ready:false comes before the failure, so the refusal happens before a download is
    // announced.
    EXPECT_THAT(TakeReports(), ElementsAre("Failed,ContentsDownloading"));
    SaveScreenshot("preparation_failed.png");
    ASSERT_TRUE(Drive("wait-text コンテンツがダウンロードされていません。\nclick <確認>"));
    EXPECT_FALSE(ClientDialogManager::Instance()->openDialog);

    // An empty folder is enough to pass the check; the preparation then fills it until it matches
    // the bucket.
    ASSERT_TRUE(MakeFolders(*ScenarioFolder(scenario)));
    ASSERT_TRUE(Prepare("s1"));
    ExpectAsInBucket(scenario);
    EXPECT_TRUE(ResourceManager::Get().scenario->isDownloadMovie);
}

TEST_F(PreparationTest, AnUnknownOrUnfitIdFailsInPlaceOfPlayingThePreviousScenario) {
    Publish("s1");
    // This success leaves s1 selected, which is what a later failure might wrongly go on to play.
    ASSERT_TRUE(Prepare("s1"));
    // Ids and categories become folder names below the download path, and ".." or an empty name
    // would lead out of a scenario's own folder. The entries are put into the catalogue so that
    // these cases fail for being unfit, while "missing" fails for being unknown.
    Catalogue::Entries().insert(Catalogue::Entries().end(),
                                {{.id = ".."}, {.id = ""}, {.id = "x", .categories = {{".."}}}});
    for (const char* id : {"missing", "..", "", "x"}) {
        TakeReports();
        EXPECT_FALSE(Prepare(id)) << id;
        EXPECT_THAT(TakeReports(), ElementsAre("Failed,ContentsDownloading"));
        EXPECT_THAT(ShownTexts(), HasSubstr("再生準備に失敗しました"));
    }
    // The download root still holds its one expected folder, so none of the refused ids created
    // another beside it.
    EXPECT_THAT(*ListFolders(PathCaller::ScenarioDownloadPath()), ElementsAre(PathCaller::GetScenarioDownloadPath()));
}

TEST_F(PreparationTest, AFailedDownloadOrLoadStartsNothing) {
    const JsonScenario scenario = Publish("s1");
    cloud.Inject({.subject = "logo.png"});
    EXPECT_FALSE(Prepare("s1"));
    EXPECT_THAT(TakeReports(), ElementsAre("ready:false", "Training,ContentsDownloading"));

    // This time the file arrives, but it is no picture, so the load fails and not the download.
    // The reports are the same in both cases: ready stays false, and no wait for play follows.
    ASSERT_TRUE(WriteFile(cloud.FolderOf(scenario) / "[sprite]/logo.png", "no picture"));
    EXPECT_FALSE(Prepare("s1"));
    EXPECT_THAT(TakeReports(), ElementsAre("ready:false", "Training,ContentsDownloading"));
}

TEST_F(PreparationTest, ThePickedRecordWinsOverAnEarlierOneOfTheSameIdOnce) {
    const JsonScenario first = Publish("twin", {{"a"}});
    const JsonScenario second = Publish("twin", {{"b"}});
    // Hands over the record itself, because the id alone would find the first of the two.
    Preparer().Choose(second);
    ASSERT_TRUE(Prepare("twin"));
    EXPECT_EQ(ResourceManager::Get().scenario->categories, second.categories);
    // The choice was used up by the preparation before, so the lookup by id is back and gives the
    // earlier record.
    ASSERT_TRUE(Prepare("twin"));
    EXPECT_EQ(ResourceManager::Get().scenario->categories, first.categories);
}

TEST_F(PreparationTest, ANewPreparationEndsTheWorkOfAStoppedOne) {
    const JsonScenario stopped = Publish("stopped");
    Publish("s2");
    // The delay holds the first preparation in the middle of its download. IsDelaying tells when
    // it has got there, so that Stop meets work under way and not work yet to begin.
    cloud.Inject({.kind = cloud::Fault::Kind::Delay, .subject = "beep.wav", .delay = std::chrono::minutes(1)});
    neighbours::SetChosenScenarioId("stopped");
    const Routine first = Preparer().ScenarioDownload();
    Start(first);
    ASSERT_TRUE(RunUntil([&] { return cloud.IsDelaying(); }));
    first.Stop();

    ASSERT_TRUE(Prepare("s2"));
    cloud.ClearFaults();
    CheckCatalogue();
    // Work left over from the stopped preparation would show here as a status other than notDL, or
    // below as the wrong scenario selected.
    EXPECT_EQ(Manager().preStatus.Get(StatusKey(stopped)), ContentStatus::notDL);
    EXPECT_EQ(ResourceManager::Get().scenario->id, "s2");
}

TEST_F(PreparationTest, MarkersAreTheUsersOwnThenTheDefaultOnesThenNone) {
    Node::Create("MarkerRecord").Add<MarkerRecord>();
    const JsonScenario scenario = Publish("s1", {{"a"}, {"b"}});
    // Makes the given number of marker lookups fail, runs the check and returns the stored file,
    // or "none" if there is nothing to read. The path is made of the user, the categories and the
    // id, here demo/a/b/s1.
    const auto markersAfter = [&](int failedLookups) {
        if (failedLookups > 0) cloud.Inject({.times = failedLookups, .route = "MarkerRead"});
        Finish(ScenarioManager::MarkerCheck(scenario));
        return ReadTextFile(PathCaller::ContentsMarkerPath() / "demo/a/b/s1/marker_pos.csv").ValueOr("none");
    };
    // With no marker file in the cloud the check still writes one that holds 0, which differs from
    // the "none" of failed lookups.
    EXPECT_EQ(markersAfter(0), "0");
    ASSERT_TRUE(WriteFile(*cloud.Files().Markers("demo", "a/b/s1"), "0,1500"));
    ASSERT_TRUE(WriteFile(*cloud.Files().Markers("default", "a/b/s1"), "0,900"));
    EXPECT_EQ(markersAfter(0), "0,1500");
    // The user's own markers are looked up first and the default ones second, so one failure leads
    // to 0,900. After two failures the file stored by the earlier calls has to be gone as well.
    EXPECT_EQ(markersAfter(1), "0,900");
    EXPECT_EQ(markersAfter(2), "none");
}

TEST_F(PreparationTest, OnlyACourseOfTheQdEditionCopiesFromTheCard) {
    const JsonScenario scenario = Publish("s1");
    // A scenario published without categories is filed under NoCategory.
    const std::filesystem::path onCard = Card(1) / "[Download]/[Scenarios]/prod/NoCategory/s1";
    ASSERT_TRUE(MakeFolders(onCard));
    std::filesystem::copy(cloud.FolderOf(scenario), onCard, std::filesystem::copy_options::recursive);
    StorageManager::Instance()->GetPath();

    for (const bool qd : {false, true}) {
        Settings::Get().isQD = qd;
        // Without the local folder and the old request list, the files and keys checked below come
        // from this round alone.
        ASSERT_TRUE(RemoveTree(*ScenarioFolder(scenario)));
        cloud.ForgetRequests();
        Finish(ScenarioManager::PackScenarioDownload({scenario}));
        ExpectAsInBucket(scenario);
        // Both rounds end with the same folder, but with isQD on seven of the nine keys are not
        // requested, as the card supplies those files.
        EXPECT_EQ(cloud.FetchedKeys().size(), qd ? 2U : 9U);
    }
}

TEST_F(PreparationTest, ALessonGoesOnPastAFailureAndKeepsItsMovies) {
    const Scenarios lesson = {Publish("broken"), Publish("s2")};
    // The movie flag is read below from the catalogue's own entry, not from the copy in lesson, so
    // the catalogue has to be filled first.
    Finish(Catalogue::Refresh());
    cloud.Inject({.subject = "broken/resources.json"});
    Finish(ScenarioManager::PackScenarioDownload(lesson));
    // The failing scenario comes first, so this one can be complete only if the pack went on after
    // the failure.
    ExpectAsInBucket(lesson[1]);
    EXPECT_TRUE(Catalogue::Entries()[1].isDownloadMovie);
    EXPECT_EQ(Settings::Get().PlayMode, QualityMode::Download);
    EXPECT_THAT(TakeReports(), IsEmpty());
}

TEST_F(PreparationTest, TheWholeCatalogueStopsAtAFailureButStillCleansUp) {
    const Scenarios all = {Publish("s1"), Publish("broken"), Publish("s3")};
    // Starting and deleting differ just in the method called, so it comes in as a member pointer.
    // The end of a run is seen by waitClose being lowered, and so the flag is raised before the
    // run begins.
    const auto runBehindDialog = [&](void (ScenarioManager::*run)()) {
        const Ref<Dialog> dialog = ProgressDialog::OpenForDownload(0);
        // The failure's pop-up reloads the scene at some time during these runs.
        dialog->GetNode().KeepAcrossScenes();
        dialog->waitClose = true;
        (Preparer().*run)();
        EXPECT_TRUE(RunUntil([&] { return !dialog->waitClose; }));
    };
    cloud.Inject({.subject = "broken/[sound]"});
    runBehindDialog(&ScenarioManager::PreDLStart);
    // The second of three fails: the first is complete and the third was not begun. The Waiting
    // report and the play mode back at Normal and automatic show that the clean-up ran all the
    // same.
    ExpectAsInBucket(all[0]);
    EXPECT_FALSE(HasFolder(all[2]));
    EXPECT_THAT(TakeReports(), ElementsAre("Training,ContentsDownloading", "Training,Waiting"));
    EXPECT_EQ(Settings::Get().PlayMode, QualityMode::Normal);
    EXPECT_TRUE(neighbours::PlayModeIsAutomatic());

    const std::filesystem::path othersMarkers = PathCaller::ContentsMarkerPath() / "other/marker_pos.csv";
    ASSERT_TRUE(WriteFile(othersMarkers, "1"));
    // A marker path built from an empty user id would name the marker root itself, so the deletion
    // has to spare the folders of others in this case.
    Client().userID.clear();
    runBehindDialog(&ScenarioManager::PreDLDelete);
    EXPECT_FALSE(FolderExists(PathCaller::GetScenarioDownloadPath()));
    EXPECT_TRUE(FileExists(othersMarkers));
}

TEST_F(PreparationTest, AViewIsCountedForANamedContentOnly) {
    // The empty content name must post nothing, so the one post found below belongs to the second
    // call.
    Finish(UpdateViewCount::UpdateViewCountInc("demo", ""));
    Finish(UpdateViewCount::UpdateViewCountInc("demo", "s1"));
    const std::vector<cloud::Fields> posts = cloud.Posts("Contents_Play_Info_2");
    ASSERT_EQ(posts.size(), 1U);
    EXPECT_EQ(posts[0].Get("Key"), "demo");
    EXPECT_EQ(posts[0].Get("Cn"), "s1");
    EXPECT_EQ(posts[0].Get("Ty"), "2");
}

}  // namespace
}  // namespace orvale

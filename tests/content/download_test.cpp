#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/cloud/scenario_list.h"
#include "content/records/record_limits.h"
#include "content/records/write_time.h"
#include "content/resources/resource_comparison.h"
#include "content/storage/path_caller.h"
#include "content/storage/scenario_folder.h"
#include "content/storage/sd_resource_manager.h"
#include "content/storage/storage_manager.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/settings/settings.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"
#include "tests/support/content_world.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;
using cloud::Fault;
using testing::ElementsAre;

// Passing one of these to Download makes it a pre-download, which retries failed files.
struct Tally : DownloadProgress {
    void OnScenarioBegun() override {}
    void OnScenarioListed(int entryCount) override { listed = entryCount; }
    void OnFileFetched() override { ++fetched; }
    void OnFileSkipped() override { ++skipped; }
    void OnScenarioFailed(const std::string& id) override { failedScenarios.push_back(id); }
    void OnScenarioEnded(int failedFileCount) override { failed = failedFileCount; }

    int listed = 0;
    int fetched = 0;
    int skipped = 0;
    int failed = 0;
    std::vector<std::string> failedScenarios;
};

class DownloadTest : public testing::Test, public ContentWorld {
protected:
    // Movies are switched on before publishing, so clip.mp4 belongs to what a download must fetch.
    // Signing in comes last and is needed for the objects.
    DownloadTest() {
        source.record.isDownloadMovie = true;
        cloud.Publish(source);
        EXPECT_TRUE(SignIn());
    }

    fs::path Folder() const { return *ScenarioFolder(source.record); }
    JsonResource HeldList() const { return *ResourceManager::JsonGet<JsonResource>(Folder() / "resources.json"); }
    // Compares the two folders as a whole, so a missing file counts as much as a differing one.
    bool MatchesBucket() const { return FolderContent(Folder()) == FolderContent(cloud.FolderOf(source.record)); }
    // The request log is emptied first, so what FetchedNames and Requests give afterwards belongs
    // to this download alone.
    bool Download(DownloadProgress* preDl = nullptr) {
        cloud.ForgetRequests();
        return ContentWorld::Download(source.record, preDl);
    }
    // Keeps the order of the requests, which the tests compare as well.
    std::vector<std::string> FetchedNames() const {
        std::vector<std::string> names;
        for (const std::string& key : cloud.FetchedKeys()) names.push_back(fs::path(key).filename());
        return names;
    }
    // Rewrites the list in the bucket and leaves the files alone, so the two can be made to
    // disagree. A failed ASSERT_TRUE leaves this helper but not the test that called it.
    void EditCloudList(const std::function<void(JsonResource&)>& edit) {
        const fs::path file = cloud.FolderOf(source.record) / "resources.json";
        JsonResource list = *ResourceManager::JsonGet<JsonResource>(file);
        edit(list);
        ASSERT_TRUE(WriteFile(file, WriteRecord(list)));
    }
    // Changes a file of each kind, so that the whole scenario is outdated. The version goes up
    // before it is used: the first call writes "v1" into the plots, overwrites the last byte of
    // the sound with 1 and makes the movie one byte longer.
    void PublishNewVersion() {
        const auto mark = static_cast<std::uint8_t>(++version);
        const std::string commands = fmt::format(R"([{{"kind":"set_flag","args":["v{}"]}}])", version);
        source.plots = {PlotText("first", commands), PlotText("second", commands)};
        source.sprites = {SmallPicture("logo.png", 8, 4, mark)};
        source.textures = {SmallPicture("sky.jpg", 8, 4, mark * 4)};
        source.sounds[0].content.back() = mark;
        source.movies[0].content.push_back(mark);
        cloud.Publish(source);
    }

    cloud::ScenarioSource source = SmallScenario("s1", {{"安全 [A]", "安全"}});
    int version = 0;
};

TEST_F(DownloadTest, FetchesEverythingOnceThenOnlyWhatIsStale) {
    ASSERT_TRUE(Download());
    EXPECT_THAT(FetchedNames(), ElementsAre("resources.json", "s1.json", "PlotKey.json", "first.json", "second.json",
                                            "clip.mp4", "beep.wav", "logo.png", "sky.jpg"));
    EXPECT_EQ(cloud.FetchedKeys().back(), "Scenarios/安全 [A]/s1/[texture]/sky.jpg");
    EXPECT_TRUE(MatchesBucket());

    // With nothing changed, the list and the scenario's own record are still asked for, since they
    // tell whether anything is stale.
    ASSERT_TRUE(Download());
    EXPECT_THAT(FetchedNames(), ElementsAre("resources.json", "s1.json"));

    // Each change tests one reason to fetch. A lost key file brings back the key and both plots, a
    // lost sprite just itself, and a changed sound_kind the sound. The texture is now older in the
    // cloud than on the device, so it stays.
    fs::remove(Folder() / "[sprite]/logo.png");
    fs::remove(Folder() / "PlotKey.json");
    EditCloudList([](JsonResource& list) {
        list.sounds[0].sound_kind = "Clips";
        list.textures[0].texture_lastWriteTime = "2001/01/01 9:00:00";
    });
    ASSERT_TRUE(Download());
    EXPECT_THAT(FetchedNames(), ElementsAre("resources.json", "s1.json", "PlotKey.json", "first.json", "second.json",
                                            "beep.wav", "logo.png"));
}

enum class Device { Empty, Outdated };

// Two kinds of fault times two states of the device make four runs.
class FailureSweep : public DownloadTest, public testing::WithParamInterface<std::tuple<Fault::Kind, Device>> {};

TEST_P(FailureSweep, EveryFailureIsReportedAndTheNextDownloadMendsIt) {
    const auto [kind, before] = GetParam();
    ASSERT_TRUE(Download());
    // A healthy first download gives the length of the sweep. The fixed number below makes sure
    // that the loop covers the whole exchange, should the count of requests ever change.
    const int requestCount = static_cast<int>(cloud.Requests().size());
    ASSERT_EQ(requestCount, 11);

    for (int nth = 1; nth <= requestCount; ++nth) {
        SCOPED_TRACE(nth);
        // Each round starts with work to do: either the folder is gone, or the bucket has moved on
        // by one version.
        if (before == Device::Empty) {
            fs::remove_all(Folder());
        } else {
            PublishNewVersion();
        }
        cloud.Inject({.kind = kind, .nth = nth});
        // The fault is used up by this download, so the next one meets a healthy cloud and must
        // repair whatever was left half done.
        EXPECT_FALSE(Download());
        EXPECT_TRUE(Download());
        EXPECT_TRUE(MatchesBucket());
    }
}

INSTANTIATE_TEST_SUITE_P(Content, FailureSweep,
                         testing::Combine(testing::Values(Fault::Kind::Answer, Fault::Kind::Cut),
                                          testing::Values(Device::Empty, Device::Outdated)));

TEST_F(DownloadTest, ADamagedReplyIsAFailureAndReplacesNothing) {
    ASSERT_TRUE(Download());
    // One body cannot be deciphered at all; the other deciphers well but holds JSON that breaks
    // off.
    for (const std::string& body : {std::string("not a cipher text"), cloud.Cipher().Encrypt("{\"id\":")}) {
        // Even an up-to-date download makes two requests, so both positions are sure to be hit.
        // The status of 200 leaves the content as the sole sign of failure.
        for (const int nth : {1, 2}) {
            cloud.Inject({.nth = nth, .status = 200, .body = body});
            EXPECT_FALSE(Download());
            EXPECT_TRUE(MatchesBucket());
        }
    }
}

// The reply is deciphered in place and its text let go early; a large one must still arrive byte for byte.
TEST_F(DownloadTest, ALargeInlineObjectArrivesWhole) {
    cloud::SourceFile& sprite = source.sprites.at(0);
    // This is 40 MiB. The first 100 bytes are left alone and the rest gets a changing pattern, in
    // which a lost or shifted block would show: byte 100 is 791900 >> 5 = 24746, cut to eight
    // bits, 170.
    sprite.content.resize(std::size_t{40} << 20);
    for (std::size_t i = 100; i < sprite.content.size(); ++i)
        sprite.content[i] = static_cast<std::uint8_t>(i * 7919 >> 5);
    cloud.Publish(source);
    ASSERT_TRUE(Download());
    EXPECT_TRUE(MatchesBucket());
}

TEST_F(DownloadTest, APreDownloadRetriesThreeTimes) {
    Tally recovered;
    // Three failures are just bearable, as the first try is followed by three retries. The six
    // files listed are two plots, a movie, a sound, a sprite and a texture; the records and the
    // key file are not counted.
    cloud.Inject({.times = 3, .route = "object", .subject = "sky.jpg"});
    EXPECT_TRUE(Download(&recovered));
    EXPECT_EQ(std::tuple(recovered.listed, recovered.fetched, recovered.failed), std::tuple(6, 6, 0));

    source.sprites = {SmallPicture("logo.png", 8, 4, 1), SmallPicture("my_logo.png")};
    const JsonResource offered = cloud.Publish(source);
    Tally givenUp;
    // A fourth failure uses up the last retry.
    cloud.Inject({.times = 4, .subject = "my_logo.png"});
    std::vector<std::string> retries;
    Log::SetLevel(Log::Level::Debug);
    {
        // The tap hears lines only while it lives, hence the inner block; the retry lines are
        // collected with the level at Debug.
        const Log::Tap tap([&](Log::Level, std::string_view line) {
            if (line.starts_with("リトライ")) retries.emplace_back(line);
        });
        EXPECT_FALSE(Download(&givenUp));
    }
    Log::SetLevel(Log::Level::Warning);
    // A retry names the object below its category.
    EXPECT_THAT(retries, ElementsAre("リトライ：s1/[sprite]/my_logo.png / 失敗数：1",
                                     "リトライ：s1/[sprite]/my_logo.png / 失敗数：2",
                                     "リトライ：s1/[sprite]/my_logo.png / 失敗数：3"));
    // Of seven files five are unchanged, logo.png is new and arrives, and my_logo.png is given up.
    EXPECT_EQ(std::tuple(givenUp.skipped, givenUp.fetched, givenUp.failed), std::tuple(5, 1, 1));
    EXPECT_THAT(givenUp.failedScenarios, ElementsAre("s1"));
    // The list is stored in spite of the failure, but the lost sprite gets a time that makes it
    // stale, so the next download asks for it again.
    EXPECT_EQ(HeldList().sprites[0].sprite_lastWriteTime, offered.sprites[0].sprite_lastWriteTime);
    EXPECT_EQ(HeldList().sprites[1].sprite_lastWriteTime, kNeverWritten);
}

TEST_F(DownloadTest, ASlowFailureIsRetriedWithoutLimit) {
    // With this step on the clock, six failures in a row are outlasted, twice as many as the three
    // retries that end the test above.
    clock.step = 200;
    Tally tally;
    cloud.Inject({.times = 6, .subject = "logo.png"});
    EXPECT_TRUE(Download(&tally));
}

TEST_F(DownloadTest, AnOutdatedMovieThatWasNotFetchedStaysStale) {
    ASSERT_TRUE(Download());
    // The new version now arrives without its movie, and the device keeps the old clip.
    source.record.isDownloadMovie = false;
    PublishNewVersion();
    ASSERT_TRUE(Download());
    EXPECT_THAT(FetchedNames(), testing::Not(testing::Contains("clip.mp4")));

    // This mode asks for movies after all. The clip is fetched although nothing has been published
    // since, so the held list cannot have taken over the new movie's time.
    Settings::Get().PlayMode = Constants::QualityMode::Download;
    ASSERT_TRUE(Download());
    EXPECT_THAT(FetchedNames(), ElementsAre("resources.json", "s1.json", "clip.mp4"));
    EXPECT_TRUE(MatchesBucket());
}

TEST_F(DownloadTest, AMovieWithItsOwnUrlIsFetchedDirectlyAlsoOnARetry) {
    const std::string url = cloud.PutPublicFile("flat.mp4", "flat movie");
    EditCloudList([&](JsonResource& list) {
        list.movies[0].url_2d = DownloadURL::Other;
        // The slash in the query must not be mistaken for part of the path: the file has to be
        // stored as flat.mp4, not as b.
        list.movies[0].movie_path2D = url + "?signature=a/b";
    });
    Tally tally;
    // The first try fails, so the file that arrives comes from the retry. That one too must use
    // the movie's own URL and not ask the bucket for the key.
    cloud.Inject({.subject = "flat.mp4"});
    ASSERT_TRUE(Download(&tally));
    EXPECT_EQ(*ReadTextFile(Folder() / "[movie]/flat.mp4"), "flat movie");
    EXPECT_THAT(FetchedNames(), testing::Not(testing::Contains("flat.mp4")));
}

TEST_F(DownloadTest, NamesAndUrlsFromOutsideFailAloneAndReachNothing) {
    ASSERT_TRUE(WriteFile(device.Path() / "private.mp4", "private"));
    // From the [sprite] folder, "../../escape.png" leads to exactly this object, so a client that
    // followed the name would find something to fetch.
    cloud.PutObject("Scenarios/安全 [A]/escape.png", "escaped");
    EditCloudList([&](JsonResource& list) {
        // The bad entry stands before logo.png, whose arrival shows that one failure does not end
        // the rest.
        list.sprites.insert(list.sprites.begin(), {.sprite_name = "../../escape.png"});
        list.movies[0].url_2d = DownloadURL::Other;
        list.movies[0].movie_path2D = "file://" + (device.Path() / "private.mp4").string();
    });
    EXPECT_FALSE(Download());
    EXPECT_TRUE(FileExists(Folder() / "[sprite]/logo.png"));
    EXPECT_FALSE(FileExists(Folder() / "../escape.png"));
    EXPECT_FALSE(FileExists(Folder() / "[movie]/private.mp4"));

    // Here the folder itself would climb, so the download fails before it sends a request.
    source.record.categories = {{"..", ""}};
    EXPECT_FALSE(Download());
    EXPECT_TRUE(cloud.Requests().empty());
}

TEST_F(DownloadTest, StopCoEndsTheDownloadAndKeepsTheOldList) {
    ASSERT_TRUE(Download());
    const std::string before = WriteRecord(HeldList());
    PublishNewVersion();
    cloud.ForgetRequests();
    // The delay holds the download at the sound, after the plots and the movie in the usual order.
    // Waiting for IsDelaying makes sure that StopCo strikes in the middle.
    cloud.Inject({.kind = Fault::Kind::Delay, .subject = "beep.wav", .delay = std::chrono::minutes(1)});
    const Routine download = Client().S3ScenarioDownload();
    Start(download);
    ASSERT_TRUE(RunUntil([&] { return cloud.IsDelaying(); }));

    Client().StopCo();
    cloud.ClearFaults();
    RunFrames(2);
    EXPECT_FALSE(download.Running());
    EXPECT_TRUE(ResourceManager::Get().successDL);
    // Some files may be new by now, but the list is still the old one. The next download therefore
    // sees the new version as stale and completes it.
    EXPECT_EQ(WriteRecord(HeldList()), before);
    EXPECT_TRUE(Download());
    EXPECT_TRUE(MatchesBucket());
}

TEST_F(DownloadTest, InACourseFailuresOpenOneDialog) {
    Settings::Get().Pack = "basics";
    // Two requests in a row fail, the third and the fourth, yet they must share one dialog.
    cloud.Inject({.nth = 3, .times = 2});
    EXPECT_FALSE(Download());
    EXPECT_EQ(Scenes().FindAll<Dialog>().size(), 1);
}

TEST_F(DownloadTest, AnotherScenariosListLeavesTheCurrentOneAlone) {
    ResourceManager::Get().Select({.id = "current"});
    // The list is handed back to the caller, while the selection, its resource and the device's
    // folder stay untouched.
    EXPECT_EQ(Finish(Client().FetchResourceList(source.record))->plots.size(), 2);
    EXPECT_EQ(ResourceManager::Get().scenarioName, "/current");
    EXPECT_FALSE(ResourceManager::Get().resource);
    EXPECT_FALSE(FolderExists(Folder()));
}

TEST_F(DownloadTest, TheScenarioListLosesItsDuplicatesAndReportsThem) {
    ResourceManager::Get().Select({.id = "demo"});
    // An entry is a duplicate when both id and categories agree. The third repeats the first and
    // goes; the fourth has the category x and stays, which leaves three.
    const JsonScenarioList list{{{.id = "a"}, {.id = "b"}, {.id = "a"}, {.id = "a", .categories = {{"x", ""}}}}};
    cloud.PutObject("ScenarioList/demo.json", WriteRecord(list));
    ASSERT_TRUE(Finish(Client().GetS3ScenarioList()));
    EXPECT_EQ(ReadScenarioList().scenarios.size(), 3);
    // The report may reach the cloud after the list is finished, so the test has to wait for it.
    ASSERT_TRUE(RunUntil([&] { return !cloud.Posts("CollectErrorLog").empty(); }));
    EXPECT_EQ(cloud.Posts("CollectErrorLog")[0].Get("ERROR_SCENARIO_LIST_LOG"),
              "key:ScenarioList/demo.json,duplicate:a");

    // The list was stored for "demo" and is found under "DEMO" too, so case does not matter. A
    // name without a stored list gives an empty one.
    Client().userName = Client().userID = "DEMO";
    EXPECT_EQ(ReadScenarioList().scenarios.size(), 3);
    Client().userName = "nobody";
    EXPECT_TRUE(ReadScenarioList().scenarios.empty());
}

// A list longer, or a text, than a record may hold fails the reply as a malformed one does; what the device held stays.
TEST_F(DownloadTest, AReplyBeyondTheBoundsOnRecordsIsRefusedWhole) {
    constexpr std::size_t kLongest = 20;
    // Builds a JSON array of 21 elements, one more than allowed.
    const auto list = [](std::string_view element) {
        return fmt::format("[{}]", Join(std::vector<std::string>(kLongest + 1, std::string(element)), ","));
    };
    ResourceManager::Get().Select({.id = "demo"});
    RecordLimits::Get().records = {.longestList = kLongest, .longestText = 300};
    cloud.PutObject("ScenarioList/demo.json", WriteRecord(JsonScenarioList{{{.id = "a"}, {.id = "b"}}}));
    ASSERT_TRUE(Finish(Client().GetS3ScenarioList()));
    // Each reply breaks one bound: 21 scenarios, a text of 301 characters against 300, and 21
    // numbers in a member beside the scenarios. The last shows that a list counts even outside the
    // part that the record is read from.
    for (const std::string& hostile : {fmt::format(R"({{"scenarios":{}}})", list("{}")),
                                       fmt::format(R"({{"scenarios":[{{"name":"{}"}}]}})", std::string(301, 'a')),
                                       fmt::format(R"({{"scenarios":[],"other":{}}})", list("1"))}) {
        cloud.PutObject("ScenarioList/demo.json", hostile);
        EXPECT_FALSE(Finish(Client().GetS3ScenarioList())) << hostile;
        // The two scenarios from the good reply are still there.
        EXPECT_EQ(ReadScenarioList().scenarios.size(), 2);
    }

    // Fetched once within the bounds, so that the refusal after the edit can be laid to the 21
    // sprites.
    EXPECT_TRUE(Finish(Client().FetchResourceList(source.record)));
    EditCloudList([](JsonResource& list) { list.sprites.resize(kLongest + 1); });
    EXPECT_FALSE(Finish(Client().FetchResourceList(source.record)));
}

// Blanks count toward no bound of a record, so each kind of record has a size of its own, whether it comes from the
// cloud or lies in storage; a stored copy larger than that counts as none.
TEST_F(DownloadTest, ARecordPaddedPastTheSizeOfItsKindIsRefused) {
    ASSERT_TRUE(Download());
    const std::string heldRecord = *ReadTextFile(Folder() / "s1.json");
    RecordLimits& limits = RecordLimits::Get();
    limits.resourceListBytes = limits.scenarioRecordBytes = std::size_t{64} << 10;
    const auto pad = [](const fs::path& file) {
        std::string text = *ReadTextFile(file);
        // The 65536 line breaks go in behind the opening brace, where JSON allows blanks. The text
        // stays valid and alone exceeds the limit of 64 KiB.
        text.insert(1, std::string(std::size_t{64} << 10, '\n'));
        return static_cast<bool>(WriteFile(file, text));
    };
    const fs::path bucket = cloud.FolderOf(source.record);
    const std::string list = *ReadTextFile(bucket / "resources.json");
    ASSERT_TRUE(pad(bucket / "resources.json"));
    EXPECT_FALSE(Finish(Client().FetchResourceList(source.record)));
    // Putting the old text back shows that the size was the reason for the refusal.
    ASSERT_TRUE(WriteFile(bucket / "resources.json", list));
    EXPECT_TRUE(Finish(Client().FetchResourceList(source.record)));

    ASSERT_TRUE(pad(bucket / "s1.json"));
    EXPECT_FALSE(Download());
    EXPECT_EQ(*ReadTextFile(Folder() / "s1.json"), heldRecord);

    // The same folder is surveyed before and after padding: first its list yields sprites, then it
    // is treated as if there were none.
    EXPECT_FALSE(SurveyFolder(Folder(), "s1.json", limits.ResourceLists()).sprites.empty());
    ASSERT_TRUE(pad(Folder() / "resources.json"));
    EXPECT_TRUE(SurveyFolder(Folder(), "s1.json", limits.ResourceLists()).sprites.empty());
}

// A temporary URL is one text of a record, and held to the same length even where it leads to the file.
TEST_F(DownloadTest, ATemporaryUrlIsHeldToTheLengthOfAText) {
    // The first URL has little more than 100 characters and fits within 1000; the second passes
    // the bound by its query alone.
    RecordLimits::Get().records.longestText = 1000;
    const std::string file = cloud.PutPublicFile("sky.jpg", "picture");
    for (const std::size_t length : {100, 1100}) {
        const std::string url = file + "?" + std::string(length, 'a');
        // With the texture gone, each round has to ask for it again. In the first round there is
        // nothing to remove yet, which is no error.
        fs::remove(Folder() / "[texture]/sky.jpg");
        cloud.Inject({.subject = "sky.jpg", .status = 200, .body = cloud.Cipher().Encrypt(url)});
        EXPECT_EQ(Download(), length == 100) << length;
    }
}

class CardCopyTest : public DownloadTest {
protected:
    fs::path OnCard() const { return Card(1) / "[Download]/[Scenarios]/prod/安全 [A]/s1"; }
    // Clears the card's folder before copying the bucket's current state, so no file of an older
    // version is left over.
    void FillCard() {
        fs::remove_all(OnCard());
        fs::create_directories(OnCard());
        fs::copy(cloud.FolderOf(source.record), OnCard(), fs::copy_options::recursive);
        StorageManager::Instance()->GetPath();
    }
    void CopyFromCard() { Finish(SDResourceManager::GetSDResource(source.record)); }
};

TEST_F(CardCopyTest, TheCloudSendsOnlyWhatTheCardLacked) {
    // Without a copy on the card nothing is done, and not even an empty folder appears.
    CopyFromCard();
    EXPECT_FALSE(FolderExists(Folder()));

    FillCard();
    CopyFromCard();
    EXPECT_TRUE(MatchesBucket());

    PublishNewVersion();
    FillCard();
    // The card now holds the new version except for the sound. The copy must not pass that off as
    // present, or the download would leave the old one in place.
    fs::remove(OnCard() / "[sound]/beep.wav");
    CopyFromCard();
    ASSERT_TRUE(Download());
    EXPECT_THAT(FetchedNames(), ElementsAre("resources.json", "s1.json", "beep.wav"));
    EXPECT_TRUE(MatchesBucket());
}

TEST_F(CardCopyTest, AnOlderCardChangesNothing) {
    // The card is filled before the new version is published, so it is older than what the device
    // downloads next. Copying from it must not take the device back.
    FillCard();
    PublishNewVersion();
    ASSERT_TRUE(Download());
    CopyFromCard();
    EXPECT_TRUE(MatchesBucket());
}

}  // namespace
}  // namespace orvale

/*
 * Drives the client's services against a test cloud and a device folder: sign-in, theme, storage,
 * text log, download, and the loading of a scenario into the registry. A test publishes objects,
 * injects faults, lets frames run until a routine ends or a dialog opens, and then looks at
 * singletons, files and logs. ContentTest is the common base, LoaderTest adds a scenario that is
 * already published and downloaded, and DecodeBudgetTest swaps its sprites and limits the decoded
 * bytes. The order of injecting matters, since a fault without a route or subject can meet
 * whichever request comes next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "content/cipher/plot_cipher.h"
#include "content/logs/send_log.h"
#include "content/logs/text_log_manager.h"
#include "content/storage/path_caller.h"
#include "content/storage/scenario_folder.h"
#include "content/storage/sd_diagnostics.h"
#include "content/storage/sd_resource_manager.h"
#include "content/storage/storage_manager.h"
#include "content/theme/changers.h"
#include "content/theme/initializer.h"
#include "content/theme/texture_ref.h"
#include "engine/common.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/plot/plot_manager.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/scenes/scene_frame.h"
#include "engine/scenes/scene_names.h"
#include "engine/settings/settings.h"
#include "platform/crypto/base64.h"
#include "platform/decode_budget.h"
#include "platform/device/wall_clock.h"
#include "platform/store/files.h"
#include "platform/store/key_value_store.h"
#include "platform/store/protected_storage.h"
#include "runtime/core/log.h"
#include "runtime/graphics/mesh_renderer.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/image.h"
#include "tests/support/content_world.h"
#include "tests/support/hostile_media.h"
#include "tests/support/temporary_folder.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

class ContentTest : public testing::Test, public ContentWorld {
protected:
    ContentTest() {
        // An empty scene is enough here: the tests look at the name of the active scene and not at
        // its content.
        Scenes().Register(SceneNames::kInput, [] {});
    }

    // The reference is empty while no dialog is open, so callers test it before they use it.
    static Ref<Dialog> OpenDialog() { return ClientDialogManager::Instance()->openDialog; }
    static void Confirm(Dialog& dialog) { dialog.GetNode().Find<Button>()->Click(); }
};

TEST_F(ContentTest, SigningInEndsInTheInputSceneAndKeepsTheSecrets) {
    std::string log;
    Log::SetLevel(Log::Level::Debug);
    // Collects lines for as long as the tap lives, and at Debug level, so that the most talkative
    // form of the log is searched for secrets below.
    const Log::Tap tap([&](Log::Level, std::string_view line) { log += line; });
    const cloud::ScenarioSource source = SmallScenario("s1");
    cloud.Publish(source);

    Client().userID = CloudFixture::kUser;
    Client().userPass = CloudFixture::kPassword;
    Client().SigninRoot();
    ASSERT_TRUE(RunUntil([] { return Scenes().ActiveName() == SceneNames::kInput; }));
    EXPECT_EQ(Settings::Get().TrainingMode, Constants::ClientTrainingMode::Self);
    EXPECT_EQ(ResourceManager::Get().scenarioList.scenarios.at(0).id, "s1");
    EXPECT_TRUE(FolderExists(PathCaller::ContentsMarkerPath() / "demo"));
    EXPECT_EQ(Service<KeyValueStore>().GetString("tsrk_aws_userID"), "demo");
    EXPECT_EQ(Service<ProtectedStorage>().Get("tsrk_aws_password"), CloudFixture::kPassword);

    // A failed download adds its error lines to the log before the search, as errors are where a
    // request's details could slip in.
    cloud.Inject({.route = "object"});
    EXPECT_FALSE(Download(source.record));
    Log::SetLevel(Log::Level::Warning);
    std::map<std::string, std::string> written = FolderContent(device.Path());
    // Entered beside the stored files under a made-up name, so that one loop searches both.
    written["the debug log"] = log;
    const std::string password = CloudFixture::kPassword;
    for (const auto& [name, content] : written) {
        // The Base64 form is searched for as well, because a password written in that form would
        // not match the plain one.
        for (const std::string& secret : {password, EncodeBase64(AsBytes(password)), Client().IdToken()}) {
            EXPECT_THAT(content, Not(HasSubstr(secret))) << name;
        }
    }
}

TEST_F(ContentTest, EachKindOfFailedSignInSetsItsOwnFlagAndStoresNothing) {
    Settings::Get().isQD = true;
    const auto attempt = [&](std::string password) {
        // Cleared before each attempt, so that a flag left by the attempt before cannot pass for a
        // result of this one.
        Client().isSigninSuccess = Client().isGetAccountFailure = Client().isAuthenticationFailure = false;
        const bool signedIn = Finish(Client().Signin("demo", std::move(password)));
        EXPECT_EQ(signedIn, Client().isSigninSuccess);
        return std::tuple(signedIn, Client().isGetAccountFailure, Client().isAuthenticationFailure);
    };
    const auto reply = [&](std::string_view json) {
        // The sign-in reply is Base64 of plain JSON, so the damage in the cases below lies in the
        // JSON and not in the wrapping.
        cloud.Inject({.status = 200, .body = EncodeBase64(AsBytes(json))});
    };

    EXPECT_EQ(attempt("wrong"), std::tuple(false, true, false));
    // In turn: an empty token, no user name, a lifetime that is no number, an array in place of an
    // object, and no JSON at all.
    for (const char* json : {R"({"IdToken":"","ExpiresIn":1,"UserName":"u"})", R"({"IdToken":"t","ExpiresIn":1})",
                             R"({"IdToken":"t","ExpiresIn":"soon","UserName":"u"})", "[]", "<html>"}) {
        reply(json);
        EXPECT_EQ(attempt(""), std::tuple(false, false, true)) << json;
        // The joined text is empty just when both parts are, so a refused reply has left neither a
        // token nor a name behind.
        EXPECT_EQ(Client().IdToken() + Client().userName, "");
    }

    // The lifetime may also come as a string of digits, and the name in the reply replaces the
    // "demo" that was typed.
    reply(R"({"IdToken":"t","ExpiresIn":"3600","UserName":"Other"})");
    EXPECT_EQ(attempt(""), std::tuple(true, false, false));
    EXPECT_EQ(std::tuple(Client().userID, Client().expiresIn), std::tuple("Other", 3600));

    // With no server to answer, the attempt fails but neither failure flag is set: nothing was
    // said about the account or the password.
    cloud.Close();
    EXPECT_EQ(attempt(CloudFixture::kPassword), std::tuple(false, false, false));
}

// The key is derived on a worker while the frames go on; one that ends after a sign-out, or after a later one, is
// dropped.
TEST_F(ContentTest, TheClassroomKeyIsThatOfTheLastSignIn) {
    // Keys are compared through the name they give to the same room.
    const auto nameOf = [](const AccountKey& key) { return key.Name("room"); };
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(nameOf(Client().classroomKey), nameOf(AccountKey::Derive(CloudFixture::kUser, CloudFixture::kPassword)));

    Routine older = Client().DeriveClassroomKey(CloudFixture::kUser, "the old password");
    Routine newer = Client().DeriveClassroomKey(CloudFixture::kUser, "the new password");
    Start(older);
    Start(newer);
    // Waits for both, since the workers may end in either order and the older result could arrive
    // last.
    ASSERT_TRUE(RunUntil([&] { return older.Done() && newer.Done(); }));
    EXPECT_EQ(nameOf(Client().classroomKey), nameOf(AccountKey::Derive(CloudFixture::kUser, "the new password")));

    Routine stale = Client().DeriveClassroomKey(CloudFixture::kUser, CloudFixture::kPassword);
    Start(stale);
    Client().SignOut();
    // Waits until the routine has ended, so that a key it set after the sign-out would show.
    ASSERT_TRUE(RunUntil([&] { return stale.Done(); }));
    EXPECT_TRUE(Client().classroomKey.Empty());
}

TEST_F(ContentTest, TheThemeIsRetriedUntilItReplacesThePictures) {
    for (const char* name : {"logo.png", "odd.jpeg", "wall.jpg"}) {
        cloud.PutObject(std::string("Themes/demo/client/") + name, AsText(SmallPicture(name, 16, 8).content));
    }
    // The changers find a replacement by the texture's name, which equals the file name without
    // its extension: "logo" for logo.png.
    const auto own = [](std::string name) {
        auto texture = std::make_shared<Texture>(Bitmap::Blank(4, 4));
        texture->name = std::move(name);
        return texture;
    };
    Node& item = Node::Create("item");
    const Image& image = item.Add<Image>(MakeSprite(own("logo")));
    const auto shared = std::make_shared<Material>(Material{.texture = own("wall")});
    const MeshRenderer& wall = item.Add<MeshRenderer>(nullptr, shared);
    item.Add<ImageChanger>();
    item.Add<MaterialChanger>();
    // The pictures of an inactive item have to be replaced too.
    item.SetActive(false);

    ASSERT_TRUE(SignIn());
    // Two faults make two failing rounds: the first stops at the list, the second gets the list
    // and the logo but not the wall. The third round meets no fault and completes.
    cloud.Inject({.route = "ThemeResourceUrlList", .status = 200, .body = "unreadable"});
    cloud.Inject({.subject = "wall.jpg"});
    Initializer::Instance()->currentProcess = Initializer::InitProcess::Start;
    for (int failure = 0; failure < 2; ++failure) {
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(OpenDialog()); }));
        Confirm(*OpenDialog());
    }
    // Held on to for the comparison below. While this pointer lives, a new texture cannot get the
    // same address by chance.
    const TexturePtr firstLogo = TextureRef::Get().GetTexture("logo");
    ASSERT_TRUE(firstLogo);
    ASSERT_TRUE(
        RunUntil([] { return Initializer::Instance()->currentProcess == Initializer::InitProcess::Completed; }));
    // The last round loaded the logo anew instead of keeping the one from the failed round.
    EXPECT_NE(TextureRef::Get().GetTexture("logo"), firstLogo);

    EXPECT_EQ(image.sprite->texture, TextureRef::Get().GetTexture("logo"));
    // The sprite keeps its size of 4 by 4 inside the new picture of 16 by 8: x runs from 0 to 4,
    // and y from 8 - 4 = 4 to 8.
    EXPECT_EQ(image.sprite->region, (Rect{{0, 4}, {4, 8}}));
    EXPECT_EQ(wall.SharedMaterial()->texture->Width(), 16);
    // The renderer got a material of its own. Had the shared one been changed, other users of it
    // would have changed as well.
    EXPECT_EQ(shared->texture->Width(), 4);
    // This picture met no fault, yet it is not taken, and it did not keep the process from
    // completing.
    EXPECT_FALSE(TextureRef::Get().GetTexture("odd"));
}

// Asking again mends a failure of the network or the server, so that is asked for ever; a picture that the server
// refuses three rounds running is left out.
TEST_F(ContentTest, AThemePictureThatIsGoneIsLeftOutAfterThreeRounds) {
    TextLogManager::Initialize();
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        cloud.PutObject(std::string("Themes/demo/client/") + name, AsText(SmallPicture(name).content));
    }
    ASSERT_TRUE(SignIn());
    const auto loaded = [] {
        return std::tuple(!!TextureRef::Get().GetTexture("a"), !!TextureRef::Get().GetTexture("b"),
                          !!TextureRef::Get().GetTexture("c"));
    };
    // Returns how many dialogs were confirmed before the process completed. The count stops at
    // "most", without which a fault that is asked about for ever would never let the loop end.
    const auto roundsAsked = [&](cloud::Fault fault, int most) {
        TextureRef::Get().Initilize();
        cloud.ClearFaults();
        fault.times = cloud::Fault::kAlways;
        fault.subject = "b.png";
        cloud.Inject(fault);
        Initializer::Instance()->currentProcess = Initializer::InitProcess::Start;
        RunFrames();
        // A dialog that is open this early may be left from the call before, and would otherwise
        // add one to the count.
        if (OpenDialog()) Confirm(*OpenDialog());
        int asked = 0;
        while (asked < most) {
            EXPECT_TRUE(RunUntil([] {
                return OpenDialog() || Initializer::Instance()->currentProcess == Initializer::InitProcess::Completed;
            }));
            // The wait ends at a dialog or at completion, so without a dialog the process has
            // completed.
            if (!OpenDialog()) break;
            Confirm(*OpenDialog());
            ++asked;
        }
        return asked;
    };

    // A network that fails is asked again for as long as the trainee says so; the same answer three rounds running is
    // taken as final.
    EXPECT_EQ(roundsAsked({.kind = cloud::Fault::Kind::Cut}, 5), 5);
    EXPECT_NE(Initializer::Instance()->currentProcess, Initializer::InitProcess::Completed);
    // The first two rounds end in a dialog each; the third refusal leaves the picture out without
    // asking, which makes 2.
    EXPECT_EQ(roundsAsked({.status = 503}, 5), 2);
    EXPECT_EQ(roundsAsked({.status = 404}, 5), 2);
    // The pictures beside the refused one are still there.
    EXPECT_EQ(loaded(), std::tuple(true, false, true));
    EXPECT_THAT(FolderContent(PathCaller::GetTextLog()).begin()->second,
                HasSubstr("[注意　] テーマ画像を取得できないため除外 : 画像=[b.png]\n"));
}

// A list that fails alike three rounds running gives way to the application's own pictures, whatever the failure.
TEST_F(ContentTest, AThemeListThatFailsAlikeThreeRoundsGivesWayToTheOwnTheme) {
    TextLogManager::Initialize();
    cloud.PutObject("Themes/demo/client/a.png", AsText(SmallPicture("a.png").content));
    ASSERT_TRUE(SignIn());
    // A properly enciphered list, of which one fault below sends the first half: its characters
    // are right but its end is gone.
    const std::string whole = cloud.Cipher().Encrypt(R"({"count":1,"list":[{"name":"a.png","url":"http://x/a.png"}]})");
    const std::vector<cloud::Fault> failures = {
        {.status = 500},
        {.status = 200, .body = "garbage"},
        {.status = 200, .body = whole.substr(0, whole.size() / 2)},
        {.status = 200, .body = ""},
        {.kind = cloud::Fault::Kind::Cut},
    };
    // Taken by value, because the loop fills in the route and the number of times.
    for (cloud::Fault fault : failures) {
        TextureRef::Get().Initilize();
        cloud.ClearFaults();
        fault.route = "ThemeResourceUrlList";
        fault.times = cloud::Fault::kAlways;
        cloud.Inject(fault);
        Initializer::Instance()->currentProcess = Initializer::InitProcess::Start;
        int asked = 0;
        // The bound is above the expected 2, so a process that went on asking would fail the count
        // instead of hanging the test.
        while (asked < 5) {
            ASSERT_TRUE(RunUntil([] {
                return OpenDialog() || Initializer::Instance()->currentProcess == Initializer::InitProcess::Completed;
            })) << fault.body;
            if (!OpenDialog()) break;
            Confirm(*OpenDialog());
            ++asked;
        }
        EXPECT_EQ(asked, 2) << fault.status << " " << fault.body;
        EXPECT_FALSE(TextureRef::Get().GetTexture("a"));
    }
    EXPECT_THAT(FolderContent(PathCaller::GetTextLog()).begin()->second,
                HasSubstr("[注意　] テーマ一覧を取得できないため標準テーマを使用 : 理由=[status 500]\n"));

    // Two failures of different kinds are not three alike, and the list then loads.
    cloud.ClearFaults();
    // The first round gets status 500 and the second garbage. The kind changes, so no failure is
    // repeated three times, and the third round is served normally.
    cloud.Inject({.route = "ThemeResourceUrlList", .status = 500});
    cloud.Inject({.nth = 2, .route = "ThemeResourceUrlList", .status = 200, .body = "garbage"});
    Initializer::Instance()->currentProcess = Initializer::InitProcess::Start;
    for (int failure = 0; failure < 2; ++failure) {
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(OpenDialog()); }));
        Confirm(*OpenDialog());
    }
    ASSERT_TRUE(
        RunUntil([] { return Initializer::Instance()->currentProcess == Initializer::InitProcess::Completed; }));
    EXPECT_TRUE(TextureRef::Get().GetTexture("a"));
}

TEST_F(ContentTest, TheChosenCardHoldsTheFoldersWhileItIsMounted) {
    StorageManager& storages = *StorageManager::Instance();
    EXPECT_EQ(Service<KeyValueStore>().GetString("tsrk_storage_emulated"), "True");
    // A card counts as mounted when its folder exists. GetPath has to run again after a change, as
    // it is what fills the list of storages.
    fs::create_directories(Card(2));
    storages.GetPath();
    ASSERT_EQ(storages.storageDatas.size(), 2);
    EXPECT_EQ(storages.storageDatas[1].name, "SD-1");

    storages.Choose(storages.storageDatas[1]);
    // Choosing is followed by CheckSaveData before the base path is looked at, both here and after
    // the card has gone.
    storages.CheckSaveData();
    EXPECT_EQ(PathCaller::BasePath(), Card(2));

    // With isQD set the internal storage is used although a card is chosen; FreeMode brings the
    // card back.
    Settings::Get().isQD = true;
    EXPECT_EQ(storages.GetActiveStorage().path, Internal());
    Settings::Get().FreeMode = true;
    EXPECT_EQ(storages.GetActiveStorage().path, Card(2));

    fs::remove_all(Card(2));
    storages.GetPath();
    storages.CheckSaveData();
    EXPECT_EQ(PathCaller::BasePath(), Internal());
    // The fallback is stored as well, so the path of the removed card does not remain in the
    // settings.
    EXPECT_EQ(Service<KeyValueStore>().GetString("tsrk_storage_path"), Internal());
}

TEST_F(ContentTest, AFailedPostGoesToTheTextLogOfTheStartDay) {
    // One second before midnight, so that the run starts on one day and posts on the next.
    State<WallClock>().SetLocal({2024, 3, 5, 23, 59, 59});
    TextLogManager::Initialize();
    State<WallClock>().SetLocal({2024, 3, 6, 0, 5, 9});
    Finish(SendLog::Send(SendLog::CREATE_ROOM(), {{"RoomName", "fine"}}));
    // A fault with nothing but its defaults makes the next post fail. The post before it went
    // through and left no line in the log.
    cloud.Inject({});
    Finish(SendLog::Send(SendLog::CREATE_ROOM(), {{"RoomName", "abc"}, {"b", "2"}}));

    // The file is named after the day the run started, while the lines carry the time at which
    // they were written.
    EXPECT_EQ(*ReadTextFile(Internal() / "[TextLog]/prod/2024-03-05.txt"),
              "23:59:59 [通常　] アプリ開始\n"
              "00:05:09 [エラー] ログ送信処理でエラー : キー={[RoomName][b]} : 値={[abc][2]}\n");
}

// Past the day's limit one line says that the log is full, and nothing more is written that day, by this run or by the
// next.
TEST_F(ContentTest, TheTextLogStopsAtItsDailyLimitWithALineThatSaysSoAndGoesOnTheNextDay) {
    constexpr std::size_t kLimit = 400;
    State<WallClock>().SetLocal({2024, 3, 5, 9, 0, 0});
    // Set before Initialize, which already writes the first line.
    TextLogManager::SetDailyLimit(kLimit);
    TextLogManager::Initialize();
    // Such a line takes 52 bytes in UTF-8, so twenty of them make 1040, far beyond the 400. The
    // closing notice has to fit within the limit too.
    for (int line = 0; line < 20; ++line) TextLogManager::WriteTextLog("[注意　] 接続が切断されました");
    const fs::path file = Internal() / "[TextLog]/prod/2024-03-05.txt";
    const std::string full = *ReadTextFile(file);
    EXPECT_LE(full.size(), kLimit);
    EXPECT_THAT(full, testing::StartsWith("09:00:00 [通常　] アプリ開始\n09:00:00 [注意　] 接続が切断されました\n"));
    EXPECT_THAT(
        full, testing::EndsWith("09:00:00 [注意　] 本日のログが上限に達しました。本日はこれより後の行を書きません\n"));

    // Initializing again stands for the next run. Even the start line is held back, as the day's
    // share is used up.
    TextLogManager::Initialize();
    TextLogManager::WriteTextLog("[通常　] シナリオ終了");
    EXPECT_EQ(*ReadTextFile(file), full);

    // Past midnight, the run writes on into its start day's file, under the new day's limit.
    State<WallClock>().SetLocal({2024, 3, 6, 0, 0, 1});
    for (int line = 0; line < 20; ++line) TextLogManager::WriteTextLog("[注意　] 接続が切断されました");
    // Cuts off what the first day wrote, since both days are in one file but each has its own
    // limit.
    const std::string nextDay = ReadTextFile(file)->substr(full.size());
    EXPECT_THAT(nextDay, testing::StartsWith("00:00:01 [注意　] 接続が切断されました\n"));
    EXPECT_LE(nextDay.size(), kLimit);
    EXPECT_THAT(nextDay, testing::EndsWith("本日はこれより後の行を書きません\n"));
}

TEST_F(ContentTest, TheTrialCopiesReachTheDownloadFolderAndTheTextLog) {
    for (const char* name : {"na_correct_01.mp3", "File.xxx", "[sound]/a.wav"})
        ASSERT_TRUE(WriteFile(Card(1) / name, "x"));
    StorageManager::Instance()->GetPath();
    Finish(SDResourceManager::CopyPasteResource());
    Finish(SDResourceManager::Test());
    // The whole tree is compared, so an unknown extension and a file in a subfolder have to be
    // copied too.
    EXPECT_EQ(FolderContent(PathCaller::GetScenarioDownloadPath()), FolderContent(Card(1)));
    EXPECT_THAT(FolderContent(PathCaller::GetTextLog()).begin()->second, testing::EndsWith(".mp3\nerr : \n"));
}

TEST_F(ContentTest, ADownloadKeepsItsConnection) {
    ASSERT_TRUE(cloud.Open(cloud.Where(), cloud::Connections::KeepAlive));
    const cloud::ScenarioSource source = SmallScenario("s1");
    cloud.Publish(source);
    ASSERT_TRUE(SignIn());
    // Cut in the middle of a download, the kept connection is broken. The next download has to
    // succeed all the same.
    cloud.Inject({.kind = cloud::Fault::Kind::Cut, .subject = "logo.png"});
    EXPECT_FALSE(Download(source.record));
    EXPECT_TRUE(Download(source.record));

    std::set<int> connections;
    // Each connection has its own client port, so fewer ports than requests means that at least
    // one connection served several requests.
    for (const cloud::Received& request : cloud.Requests()) connections.insert(request.clientPort);
    EXPECT_LT(connections.size(), cloud.Requests().size());
}

// Signs in, publishes and downloads in its constructor, so a test starts with a complete folder on
// the device. A test that changes the source has to publish and download again before it loads.
class LoaderTest : public ContentTest {
protected:
    LoaderTest() {
        // Listed against the alphabet, so that a registry sorted by name would be noticed.
        source.plots = {PlotText("second"), PlotText("first")};
        source.sprites.push_back(SmallPicture("a.b.png"));
        source.sprites.back().border = 1;
        resource = cloud.Publish(source);
        EXPECT_TRUE(SignIn());
        EXPECT_TRUE(Download(source.record));
    }

    fs::path Folder() const { return *ScenarioFolder(source.record); }
    bool Load() {
        // Load reports a failure by clearing this flag, so it has to be set first, or an earlier
        // failure would still show.
        ResourceManager::Get().successDL = true;
        Finish(ResourceManager::Load(source.record, resource));
        return ResourceManager::Get().successDL;
    }

    cloud::ScenarioSource source = SmallScenario("s1");
    JsonResource resource;
    InnerResourceManager& registry = InnerResourceManager::Instance();
};

TEST_F(LoaderTest, FillsTheRegistryFromTheDownloadedFolder) {
    // Neither the broken picture in the temp folder nor the unlisted sound may enter the registry
    // or make the load fail.
    ASSERT_TRUE(WriteFile(Folder() / "[texture]/temp/sky.jpg", "cut short"));
    ASSERT_TRUE(WriteFile(Folder() / "[sound]/stray.wav", "not listed"));
    // In x the region runs from 2 to 2 + 4 = 6. In y the rectangle is counted from the opposite
    // edge, so the region below is 2 to 3 and not 1 to 2.
    resource.sprites[1].sprite_setting.rect = {.width = 4, .height = 1, .x = 2, .y = 1};
    ASSERT_TRUE(Load());

    ASSERT_EQ(registry.Plots().size(), 2);
    EXPECT_EQ(registry.Plots()[0].plotId, "second");
    EXPECT_EQ(registry.sounds.at(0).name, "beep");
    ASSERT_EQ(registry.earths.size(), 1);
    EXPECT_EQ(registry.earths[0]->name, "sky");
    EXPECT_EQ(registry.videos.at(0).path, "/s1/[movie]/clip/clip.mp4");

    const SpritePtr sliced = registry.ImageStorage().GetSprite(UIImageStorage::kSliced)->at(0);
    // The name ends at the first dot of "a.b.png", not at the last.
    EXPECT_EQ(sliced->name, "a");
    EXPECT_EQ(sliced->region, (Rect{{2, 2}, {6, 3}}));
    EXPECT_EQ(registry.ImageStorage().Images().size(), 2);
}

TEST_F(LoaderTest, TheLoadedScenarioPlaysFromItsFirstPlot) {
    Scenes().Register(InitializeScene::SceneName, [] { Node::Create("Transit").Add<InitializeScene>(); });
    Scenes().Register(PlayScene::SceneName, [] { Node::Create("Play").Add<PlayScene>(); });
    // This plot is first in the list and so the one that plays. Its second command is not due
    // until 600, long after the one second that is run here.
    source.plots[0] =
        PlotText("second", R"([{"kind":"set_flag","args":["begun"]},{"kind":"set_flag","time":600,"args":["over"]}])");
    resource = cloud.Publish(source);
    ASSERT_TRUE(Download(source.record));
    ASSERT_TRUE(Load());

    InitializeScene::Load();
    RunSeconds(1);
    EXPECT_TRUE(CurrentPlot().GetFlag("begun"));
}

TEST_F(LoaderTest, OneObjectCanBeFetchedByHand) {
    // Removed first, so that the file can be there again only because it was fetched.
    fs::remove(Folder() / "[sprite]/logo.png");
    S3Connection::Test_GetResourceFromS3("s1/[sprite]/logo.png", "/[sprite]");
    EXPECT_TRUE(RunUntil([&] { return FileExists(Folder() / "[sprite]/logo.png"); }));
}

TEST_F(LoaderTest, APlotThatTheCardsKeysMayNotFitIsFetchedAgain) {
    const fs::path onCard = *ScenarioFolder(source.record, Card(1) / SDResourceManager::GetEnvPath());
    JsonResource list = resource;
    // One plot on the card is newer than the one held and the other is older, so the first is
    // taken from the card and the second is not.
    list.plots[0].plot_lastWriteTime = "2999/01/01 0:00:00";
    list.plots[1].plot_lastWriteTime = "2000/01/01 0:00:00";
    PlotKey keys;
    for (const JsonPlot& plot : list.plots) {
        ASSERT_TRUE(
            WriteFile(onCard / "[plot]" / plot.FileName(), keys.Encipher(plot.plot_name, PlotText(plot.plot_name))));
    }
    // Written after the loop, because enciphering a plot adds its key to the list.
    ASSERT_TRUE(WriteFile(onCard / "PlotKey.json", WriteRecord(keys)));
    ASSERT_TRUE(WriteFile(onCard / "resources.json", WriteRecord(list)));
    StorageManager::Instance()->GetPath();

    Finish(SDResourceManager::GetSDResource(source.record));
    const JsonResource held = *ResourceManager::JsonGet<JsonResource>(Folder() / "resources.json");
    EXPECT_EQ(held.plots[0].plot_lastWriteTime, list.plots[0].plot_lastWriteTime);
    // The key list now comes from the card, and the plot that stayed on the device may not fit it.
    // A time of -1 is not a valid write time, so the plot counts as out of date and is fetched
    // again.
    EXPECT_EQ(held.plots[1].plot_lastWriteTime, "-1");
}

TEST_F(LoaderTest, EveryDamagedFileIsNamedInADialog) {
    for (const fs::path name :
         {"PlotKey.json", "[plot]/first.json", "[sound]/beep.wav", "[sprite]/logo.png", "[texture]/sky.jpg"}) {
        SCOPED_TRACE(name);
        // Kept and put back at the end of the round, so that one damaged file at a time is behind
        // the message.
        const Bytes intact = *ReadFile(Folder() / name);
        ASSERT_TRUE(WriteFile(Folder() / name, "damaged"));
        EXPECT_FALSE(Load());
        ASSERT_TRUE(OpenDialog());
        EXPECT_EQ(OpenDialog()->Window().Message().GetText(), name.stem().string() + "ファイルの展開に失敗しました。");
        // Closed so that the dialog of the next round cannot be mistaken for this one.
        OpenDialog()->CloseDialog();
        ASSERT_TRUE(WriteFile(Folder() / name, intact));
    }

    // A file that is gone gives the same message as a damaged one.
    ASSERT_TRUE(RemoveFile(Folder() / "PlotKey.json"));
    EXPECT_FALSE(Load());
    ASSERT_TRUE(OpenDialog());
    EXPECT_EQ(OpenDialog()->Window().Message().GetText(), "PlotKeyファイルの展開に失敗しました。");
}

// Five sprites of 1 MiB each, decoded, against a budget of 3.5 MiB, beside a short sound and a small sphere.
class DecodeBudgetTest : public LoaderTest {
protected:
    static constexpr std::uint64_t kPicture = 512 * 512 * 4;

    // Worked out from left to right, this gives 3.5 MiB; 7 / 2 on its own would be cut to 3. Three
    // pictures leave half a MiB, ample for the sky and the sound, which take 512 + 1600 = 2112
    // bytes.
    DecodeBudgetTest() : budget(World::Current().Provide<DecodeBudget>(kPicture * 7 / 2)) {
        source.sprites.clear();
        for (int number = 0; number < 5; ++number) {
            source.sprites.push_back(SmallPicture(fmt::format("p{}.png", number), 512, 512));
        }
        resource = cloud.Publish(source);
        EXPECT_TRUE(Download(source.record));
    }

    // With three sprites, and then after the scenario has ended.
    void ExpectThreeSpritesHeldUntilTheEnd() {
        EXPECT_EQ(registry.ImageStorage().Images().size(), 3);
        EXPECT_EQ(budget.Taken(), 3 * kPicture + sky + beep);
        // Both calls are needed to reach zero: the first gives back the sprites, the second the
        // sphere and the sound.
        registry.ImageStorage().Clear();
        registry.Initialize();
        EXPECT_EQ(budget.Taken(), 0);
    }

    const DecodeBudget& budget;
    const std::uint64_t sky = 16 * 8 * 4;
    const std::uint64_t beep = 800 * 2;
};

TEST_F(DecodeBudgetTest, APictureThatWouldPassTheBudgetIsAContentErrorAndFreesTheOthers) {
    // The pictures p0 to p2 take 3 MiB, and p3 would bring that to 4, so p3 is the one named in
    // the dialog.
    EXPECT_FALSE(Load());
    ASSERT_TRUE(OpenDialog());
    EXPECT_EQ(OpenDialog()->Window().Message().GetText(), "p3ファイルの展開に失敗しました。");
    EXPECT_TRUE(registry.ImageStorage().Images().empty());
    // The sprites that were taken went back before the sphere's picture was decoded.
    ASSERT_EQ(registry.earths.size(), 1);
    EXPECT_EQ(budget.Taken(), sky + beep);
    OpenDialog()->CloseDialog();

    source.sprites.resize(3);
    resource = cloud.Publish(source);
    ASSERT_TRUE(Download(source.record));
    // With three pictures the scenario fits, provided that the failed load has given back what its
    // sprites took.
    EXPECT_TRUE(Load());
    ExpectThreeSpritesHeldUntilTheEnd();
}

TEST_F(DecodeBudgetTest, ASoundThatWouldPassTheBudgetIsAContentErrorAndTheRestLoads) {
    // A minute of silence takes a few kilobytes, and 11 MiB once decoded.
    const TemporaryFolder folder;
    WriteSilentOgg(folder / "long.ogg", 60);
    source.sounds.push_back({"long.ogg", *ReadFile(folder / "long.ogg")});
    source.sprites.resize(3);
    resource = cloud.Publish(source);
    ASSERT_TRUE(Download(source.record));

    EXPECT_FALSE(Load());
    ASSERT_TRUE(OpenDialog());
    EXPECT_EQ(OpenDialog()->Window().Message().GetText(), "longファイルの展開に失敗しました。");
    // The long sound is left out and the short one stays. Load reports a failure, yet the rest of
    // the scenario is in the registry.
    ASSERT_EQ(registry.sounds.size(), 1);
    ExpectThreeSpritesHeldUntilTheEnd();
}

TEST_F(DecodeBudgetTest, TheThemeSharesTheBudgetAndGoesOnWithoutAPictureThatWouldPassIt) {
    // Decoded, this logo alone takes 1024 * 1024 * 4 bytes, or 4 MiB, which is more than the whole
    // budget.
    cloud.PutObject("Themes/demo/client/logo.png", AsText(SmallPicture("logo.png", 1024, 1024).content));
    cloud.PutObject("Themes/demo/client/wall.jpg", AsText(SmallPicture("wall.jpg", 16, 8).content));
    Initializer::Instance()->currentProcess = Initializer::InitProcess::Start;
    ASSERT_TRUE(
        RunUntil([] { return Initializer::Instance()->currentProcess == Initializer::InitProcess::Completed; }));
    // Unlike a scenario's picture, one of the theme is passed over without asking the trainee.
    EXPECT_FALSE(OpenDialog());
    EXPECT_FALSE(TextureRef::Get().GetTexture("logo"));
    ASSERT_TRUE(TextureRef::Get().GetTexture("wall"));
    // Just the wall is counted: the refused logo has left nothing taken.
    EXPECT_EQ(budget.Taken(), 16 * 8 * 4);
}

TEST_F(ContentTest, TheErrorDialogClosesItselfAndReturnsToTheInputScene) {
    ResourceManager::CallErrorDialog("a.b.json");
    // Held in a reference of its own, because OpenDialog may name another dialog after the second
    // call.
    const Ref<Dialog> first = OpenDialog();
    ResourceManager::CallErrorDialog("other");
    Confirm(*first);
    // Looked at before the frames run, while the node is marked for removal but can still be read.
    EXPECT_TRUE(first->GetNode().Doomed());
    RunFrames();
    EXPECT_EQ(Scenes().ActiveName(), SceneNames::kInput);
}

TEST_F(ContentTest, DownloadedMoviesAreFoundByNameOrByTheirOwnUrl) {
    const JsonResource resource{.movies = {{.movie_name = "intro.m3u8", .movie_id = "lowered"},
                                           {.movie_name = "Outro.mp4", .movie_id = "unmatched"},
                                           {.movie_name = "x.mp4",
                                            .movie_id = "own",
                                            .movie_path2D = "https://host/flat.m3u8",
                                            .url_2d = DownloadURL::Other}}};
    ResourceManager::Get().Select({.id = "s1"});
    // File names are lowered before they are compared and the names in the list are not: Intro.mp4
    // matches "intro", but outro.mp4 does not match "Outro". The third movie is found through
    // flat, the name in its own URL.
    ResourceManager::SetMovie({"/m/Intro.mp4", "/m/outro.mp4", "/m/flat.mp4"}, resource, ResourceManager::kRegistry);

    const std::vector<Data::Video>& videos = InnerResourceManager::Instance().videos;
    ASSERT_EQ(videos.size(), 2);
    // Built from the id of the selected scenario and the name in the list, not from the path that
    // was handed in.
    EXPECT_EQ(videos[0].path, "/s1/[movie]/intro/intro.m3u8");
    EXPECT_EQ(videos[1].path, "https://host/flat.m3u8");
    // The record said Other, but the entry for the movie that was found says S3_Bucket, while its
    // path remains the URL.
    EXPECT_EQ(videos[1].url_2d, DownloadURL::S3_Bucket);
}

}  // namespace
}  // namespace orvale

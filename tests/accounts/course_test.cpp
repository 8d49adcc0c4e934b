/*
 * Plays a trainee's login and lesson from the keypad to the return to the login, against a cloud
 * that can be told to fail. A CourseRun owns the device folder, the cloud and the application. A
 * test first arranges faults or account changes on it, then presses through the login, and at last
 * compares the dialogs, the posted requests and the trainee's position. The same run also counts
 * the returns to the login scene, and that count or a quit is what ends the waiting. The sweep at
 * the end repeats the whole lesson with a different request failing each time.
 */
#include <gmock/gmock.h>

#include "accounts/account/account_data_manager.h"
#include "accounts/course/continuous_playback_manager.h"
#include "accounts/login/login_scene_manager.h"
#include "content/cloud/s3_connection.h"
#include "content/storage/path_caller.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/scenes/scene_names.h"
#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "tests/support/cloud_fixture.h"
#include "tests/support/required.h"
#include "tests/support/screen.h"
#include "tests/support/test_application.h"

namespace orvale {
namespace {

using cloud::Fault;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

// The content "c<number>" answers its questions <number>1 and <number>2 by itself, and ends.
cloud::ScenarioSource SelfAnsweringContent(int number) {
    // The question's id is the two numbers side by side, so question 2 of content 1 is "12".
    // ExpectSoundRecords relies on this: it takes the first digit as the content, which holds only
    // while content numbers have one digit.
    const auto answer = [number](int question) {
        return fmt::format(R"({{"kind":"select_answer","time":0.1,"args":["question_id","{}{}","answer_id","1",)"
                           R"("value_id","p","min","0","max","10","watch_id","w"]}})",
                           number, question);
    };
    // The value is set to 10 before the answers, which accept 0 to 10, so both conditions are
    // already met when they are checked.
    const std::string commands =
        fmt::format(R"([{{"kind":"set_value","args":["value_id","p","value","10"]}},{},{}])", answer(1), answer(2));
    const std::string id = fmt::format("c{}", number);
    return {.record = {.id = id, .name = id, .categories = {{.id = "course"}}},
            .plots = {PlotText("main", commands)},
            .sprites = {SmallPicture("logo.png")}};
}

// A device of the QD edition at the start of its login, and a cloud in which the trainee B2 has the lesson of c1 and c2
// before them.
class CourseRun {
public:
    // The cloud gets its contents and its account before the device is set up and the application
    // starts, since the login asks for them.
    explicit CourseRun(OffScreenDevice::Kind kind = OffScreenDevice::Kind::HandHeld, std::string environment = "prod") {
        for (const int number : {1, 2, 3}) cloud.Publish(SelfAnsweringContent(number));
        EnrolTrainees();
        cloud.SetUpDevice(
            device / "config.toml",
            {.environment = std::move(environment), .edition = "qd", .storageRoot = device / "storage", .lanPort = 0});
        app.emplace(Required(ReadTextFile(device / "config.toml")), kind);
        app->clock.step = 0.25;
        // Subscribed once the application is built, so a load of the login during its construction
        // is not counted. The callback holds this object's address, so a run must stay where it
        // was built.
        Scenes().OnLoaded.Subscribe(
            [this](const std::string& name, LoadMode) { returns += name == SceneNames::kQdLogin; });
    }

    // Puts a device that is back at its keypad, and the cloud, as they were at first. This is far cheaper than a new
    // run.
    void StartOver() {
        // The next run has to send the same requests in the same order as a new one, because the
        // sweep picks the request to strike by its number.
        EnrolTrainees();
        cloud.ClearFaults();
        cloud.ForgetRequests();
        // A content left over from the last run could spare some downloads and shift the numbering
        // of the requests.
        EXPECT_TRUE(RemoveTree(PathCaller::GetScenarioDownloadPath() / "course"));
        S3Connection::Instance()->signinCount = 0;
        Scenes().Load(SceneNames::kQdLogin);
        app->GetDriver().RunFrame();
        // Comes after the load and its frame, because that load is itself counted as a return and
        // would end the next wait at once.
        returns = 0;
    }

    // Logs in as B2, until a dialog other than the confirmation opens, or the course is over. Returns that dialog's
    // words.
    std::string LogInUntilNotice() {
        // Stays empty when the course ends without a notice, so a test can expect "" for a run in
        // which nothing went wrong.
        std::string words;
        Await([&] {
            words = NoticeWords();
            if (words.empty()) AdvanceLogin();
            return !words.empty() || Over();
        });
        return words;
    }

    // Presses whatever leads on, until the application has quit or is back at the login.
    void PlayThrough() {
        // The login is not advanced while a notice is open, but CenterButton is pressed on each
        // turn and so closes the notice. The count of returns is not reset here: after one pass,
        // only StartOver readies the run for another.
        Await([&] {
            if (NoticeWords().empty()) AdvanceLogin();
            Press("CenterButton");
            return Over();
        });
    }

    void Await(const std::function<bool()>& condition) {
        // A quit is accepted in place of the condition, as an application that has quit may never
        // fulfil it. On failure the sequencer's status and the texts on the screen are printed.
        const Result<> outcome = app->GetDriver().WaitUntil("the end", condition, Driver::Limit(60));
        EXPECT_TRUE(outcome || HasQuit()) << Sequencer().status << '\n' << Join(app->GetDriver().Texts(), "\n");
    }

    // Needed before a test starts a routine on the login scene itself; unlike LogInUntilNotice it
    // presses nothing.
    void AwaitKeypad() {
        Await([] { return Scenes().Find("Button_B") != nullptr; });
    }

    // Nobody answers dialogs meanwhile, so this suits routines that end by themselves. Those that
    // stop at a dialog are started directly and followed by PlayThrough.
    void Finish(Routine routine) {
        LoginScene().StartRoutine(routine);
        Await([&] { return routine.Done(); });
    }

    // Adds to the pack "basics". Of the three, the choice shows two buttons: self-study gets none,
    // and the pack without a label is shown under its name.
    void OfferMorePacks() {
        cloud.EditAccount([](cloud::Account& account) {
            account.freeMode = true;
            account.packs.push_back({"selfmode", "自習モード"});
            account.packs.push_back({"unlabelled", ""});
        });
    }

    // Holds after a quit as well as after a return: the login is the active scene, and the
    // sequencer has let go of its resources and its start position.
    void ExpectAtRest() {
        EXPECT_EQ(Scenes().ActiveName(), SceneNames::kQdLogin);
        EXPECT_EQ(Sequencer().status, "wait");
        EXPECT_THAT(Sequencer().innerResources, IsEmpty());
        EXPECT_EQ(Sequencer().start, CoursePosition{});
    }

    std::filesystem::path AccountFile() const { return device / "storage/[AccountData]/prod/account.json"; }
    bool HasQuit() { return app->GetWorld().QuitRequested(); }
    // Index 1 is B2, the second trainee enrolled. The position is 0 at first and 2 once c1 and c2
    // are passed.
    int Position() const { return cloud.GetSite().accounts[0].trainees[1].PositionIn("basics"); }
    void PutUnderConstruction() {
        // Lesson 0 is "one", the lesson B2 stands before, so the login has to walk on from it.
        cloud.EditAccount([](cloud::Account& account) { account.packs[0].lessons[0].underConstruction = true; });
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // application goes while its folder, its cloud and the counter still exist.
    TemporaryFolder device;
    CloudFixture cloud;
    // Loads of the login scene since the start; more than zero means that the course is over.
    int returns = 0;
    std::optional<TestApplication> app;

private:
    // Sets each account field that the tests change, so that it also undoes an earlier test's
    // edits. A1 stays first and B2 second, as Position and the checks use the index.
    void EnrolTrainees() {
        cloud.EditAccount([](cloud::Account& account) {
            account.freeMode = false;
            account.packs = {{"basics", "基礎", {{"b", "one", {"c1", "c2"}}, {"b", "two", {"c3"}}}}};
            account.trainees = {{.no = "A1"}, {.no = "B2"}};
            account.month = {};
        });
    }

    bool Over() { return returns > 0 || HasQuit(); }

    // A button that is not on the screen is passed over, so callers can press blindly whatever the
    // login shows at the moment.
    static void Press(std::string_view name) {
        if (Node* node = Scenes().Find(name)) node->Get<Button>()->Click();
    }

    // Presses the keypad's B and 2, the OK and the confirmation's button in one go; those not
    // there yet are caught on a later turn. Without the keypad, or after a return, it does
    // nothing, so that a finished course is not begun again.
    void AdvanceLogin() const {
        if (returns > 0 || !Scenes().Find("Button_B")) return;
        for (const char* name : {"Button_B", "Button_2", "OkButton", "LeftButton"}) Press(name);
    }

    // The confirmation of the number and the notice that playback is being prepared belong to the
    // normal way, so they count as no notice. Otherwise LogInUntilNotice would stop at them.
    static std::string NoticeWords() {
        const Ref<Dialog> dialog = ClientDialogManager::Instance()->openDialog;
        if (!dialog) return "";
        const std::string words = dialog->Window().Title().GetText() + dialog->Window().Message().GetText();
        return Contains(words, "さんですか") || Contains(words, "再生準備中") ? "" : words;
    }
};

// Status 200 lets the body through as a successful reply, so it is the reading of the body that
// has to fail. With nth the fault waits for a later request of the route.
Fault Reply(std::string route, std::string body, int nth = 1) {
    return {.nth = nth, .route = std::move(route), .status = 200, .body = std::move(body)};
}

// How the application leaves a mishap: by quitting, or by loading the login scene again.
enum class Way { Quits, Reloads };

// The arrangement runs on a finished CourseRun before the login is pressed on. The notice is only
// a part of the dialog's words.
struct Mishap {
    const char* name;
    std::function<void(CourseRun&)> arrange;
    const char* notice;
    Way way;

    // Also gives the test its name, so a name must be unique and made of letters, digits or
    // underscores.
    friend void PrintTo(const Mishap& mishap, std::ostream* out) { *out << mishap.name; }
};

// The fault is kept by value, because the list of mishaps is built before a test runs and outlives
// the argument.
std::function<void(CourseRun&)> Struck(Fault fault) {
    return [fault](CourseRun& run) { run.cloud.Inject(fault); };
}

// Only a lesson under construction makes the login look for a following one, so the lesson is
// marked before the fault is set.
std::function<void(CourseRun&)> StruckInTheWalk(Fault fault) {
    return [fault](CourseRun& run) {
        run.PutUnderConstruction();
        run.cloud.Inject(fault);
    };
}

std::vector<Mishap> Mishaps() {
    // In the plain lesson this route first gives the list of contents and then a record for each,
    // so the second reply concerns c1 and the third c2.
    const std::string exchange = "ExchangeNextContents";
    const char* noContent = "再生コンテンツの取得に失敗";
    const char* noCheck = "再生コンテンツのチェックに失敗";
    const char* noLoad = "コンテンツの読み込みに失敗";
    // Some rows depend on details. UnreadableMonth has a blank before "playcount", which stays in
    // the key, as LimitReply in the records tests shows. AnswersOfSecondContentLost strikes the
    // third and fourth answer, since c1 has already posted two. WalkInCircles sends the walk back
    // to lesson one, which it is trying to leave.
    return {
        {"NoAccountFile", [](CourseRun& run) { EXPECT_TRUE(RemoveFile(run.AccountFile())); },
         "アカウントファイルが存在しません", Way::Quits},
        {"DamagedAccountFile", [](CourseRun& run) { EXPECT_TRUE(WriteFile(run.AccountFile(), "[")); },
         "アカウント情報が正しくない", Way::Quits},
        {"NoToken", Struck(Reply("get_user_test", "e30=")), "アカウントファイルが正しくない", Way::Quits},
        {"Maintenance", Struck(Reply("AccountDataSelect", "maintenance")), "メンテナンス中", Way::Quits},
        {"ZeroPack", Struck(Reply("AccountDataSelect", "zero pack")), "パック情報の取得に失敗", Way::Quits},
        {"NoTrainees", Struck(Reply("AccountDataSelect", "[]")), "ユーザー情報の取得に失敗", Way::Quits},
        {"MonthLimit", Struck(Reply("MonthlyLimit", R"({"isReachLimit":"true","playcount":9})")), "毎月の再生上限",
         Way::Quits},
        {"UnreadableMonth", Struck(Reply("MonthlyLimit", R"({"isReachLimit":false, "playcount":9})")),
         "月の再生回数の取得に失敗", Way::Reloads},
        {"UnreadableDay", Struck(Reply("DailyLimit", "")), "ユーザーの情報の取得に失敗", Way::Reloads},
        {"FreeModeWithoutPacks",
         Struck(Reply("AccountDataSelect",
                      "[{pid:1,account:a,lineup:l,day_limit:1,month_limit:1,corporate:c,pack:2},[],[" +
                          WriteRecord(UserDataInfo{.no = "B2"}) + "]]")),
         "選択可能なパックが存在しません", Way::Reloads},
        {"UnreadableLesson", Struck(Reply(exchange, "<html>")), "再生レッスンの取得に失敗", Way::Reloads},
        {"EmptyLesson", Struck(Reply(exchange, R"({"scenarios":[]})")), noContent, Way::Reloads},
        {"EscapingLessonId", Struck(Reply(exchange, R"({"scenarios":[{"id":".."}]})")), noLoad, Way::Reloads},
        {"MissingPicture", Struck({.route = "S3_Access", .subject = "logo.png"}), noLoad, Way::Reloads},
        {"DamagedPlot", [](CourseRun& run) { run.cloud.PutObject("Scenarios/course/c2/[plot]/main.json", "damaged"); },
         noLoad, Way::Reloads},
        {"EscapingContentPath",
         Struck(Reply(exchange, R"({"id":"c1","category":"course/../course/","content":"c1"})", 2)), noContent,
         Way::Reloads},
        {"SecondContentWithoutHolder",
         Struck(Reply(exchange, R"({"isSuccessGetS3Scenario":true,"id":"c3","bind":"b","lesson":"one"})", 3)),
         noContent, Way::Reloads},
        {"AnswersOfSecondContentLost", Struck({.nth = 3, .times = 2, .route = "PostQuestionData"}),
         "回答内容送信に失敗", Way::Reloads},
        {"ShortConstructionReply", StruckInTheWalk(Reply(exchange, "b,one")), noCheck, Way::Reloads},
        {"WalkInCircles", StruckInTheWalk(Reply("UpdateNextContents", "b,one,c1", 2)), noCheck, Way::Reloads},
    };
}

class CourseMishapTest : public testing::TestWithParam<Mishap> {};

TEST_P(CourseMishapTest, IsToldAndLeadsOutWithoutProgress) {
    CourseRun run;
    GetParam().arrange(run);
    // The notice is checked before PlayThrough, which presses it away.
    EXPECT_THAT(run.LogInUntilNotice(), HasSubstr(GetParam().notice));
    run.PlayThrough();

    EXPECT_EQ(run.HasQuit(), GetParam().way == Way::Quits);
    run.ExpectAtRest();
    const cloud::Account account = run.cloud.GetSite().accounts[0];
    EXPECT_EQ(account.month.plays, 0);
    // Only c2 is ruled out: c1 may well have been played, as when the answers of the second
    // content are lost.
    EXPECT_THAT(account.trainees[1].played, Not(testing::Contains("c2")));
    // The walk past a lesson under construction may move the position by itself, so it is compared
    // only for the other mishaps.
    if (!account.packs[0].lessons[0].underConstruction) EXPECT_EQ(run.Position(), 0);
}

// With an empty prefix, the mishap's name alone tells the tests apart.
INSTANTIATE_TEST_SUITE_P(, CourseMishapTest, testing::ValuesIn(Mishaps()), testing::PrintToStringParamName());

TEST(CourseTest, OffersARetryAfterThreeUnansweredSignInsAndThenAfterEach) {
    CourseRun run;
    // Four cuts cover the three attempts before the first dialog and the single one after the
    // first retry. The fifth attempt, after the second retry, gets through.
    run.cloud.Inject({.kind = Fault::Kind::Cut, .times = 4, .route = "get_user_test"});
    for (const std::size_t attempts : {3, 4}) {
        EXPECT_THAT(run.LogInUntilNotice(), HasSubstr("リトライ"));
        // Nothing but sign-ins has been sent so far, so the count of requests is the count of
        // attempts.
        EXPECT_EQ(run.cloud.Requests().size(), attempts);
        ASSERT_TRUE(run.app->Drive("click リトライ"));
    }
    EXPECT_EQ(run.LogInUntilNotice(), "");
    EXPECT_EQ(run.Position(), 2);
}

TEST(CourseTest, RewindsWhenAReportIsNotAnsweredExactlyTrue) {
    CourseRun run;
    // The second report is that of c2. "True" with a capital is not taken as success.
    run.cloud.Inject(Reply("UpdateNextContents", "True", 2));
    run.PlayThrough();
    run.ExpectAtRest();
    // The last report is the one that rewinds: it forces the lesson back to c1, which brings the
    // position from past c1 to 0.
    EXPECT_EQ(run.cloud.Posts("UpdateNextContents").back().Get("force_content"), "c1");
    EXPECT_EQ(run.Position(), 0);
}

TEST(CourseTest, CompletesABareRecordFromTheDeviceAndKeepsFlagsThatCannotBeRead) {
    CourseRun run;
    run.cloud.Inject(Reply("ExchangeNextContents",
                           R"({"id":"c1","category":"course/","content":"c/1","bind":"b","lesson":"one"})", 2));
    // Four ids meet three flags. "a" comes twice, true and then false, and must stay true; "c" has
    // no flag left and counts as false.
    run.cloud.Inject(Reply("GetQuestionData", R"({"commandIds":["a","b","a","c"],"flags":[true,false,false]})"));
    // These replies cannot be read, and must leave the flags from the reply above as they are.
    run.cloud.Inject({.times = 3, .route = "GetQuestionData", .status = 200, .body = "?"});
    EXPECT_EQ(run.LogInUntilNotice(), "");

    EXPECT_EQ(run.cloud.Posts("UpdateNextContents").at(0).Get("category"), "course/");
    EXPECT_TRUE(Sequencer().GetCommandFlag("a"));
    // "A" is among them because ids are compared with their case.
    for (const char* id : {"b", "c", "A"}) EXPECT_FALSE(Sequencer().GetCommandFlag(id)) << id;
}

TEST(CourseTest, OffersThePacksAndRefusesAnUnknownNumber) {
    CourseRun run;
    run.OfferMorePacks();
    ASSERT_TRUE(run.app->Drive("wait-text 基礎"));
    EXPECT_THAT(LoginScene().LoginPanel->GetPackChoicePanelButtonNames(),
                ElementsAre("Button_基礎", "Button_unlabelled"));
    // An unknown number and a declined confirmation both lead back to the keypad, and entering
    // free mode without a name ends in a notice.
    ASSERT_TRUE(run.app->Drive(R"(click Button_基礎
        click Button_C
        click Button_7
        wait-text C7
        click OkButton
        wait-text 未登録のユーザ番号
        click はい
        click Button_A
        click Button_1
        click OkButton
        wait-text A1さんですか
        click いいえ
        click FreemodeButton
        click EnterButton
        wait-text 表示名の入力がありません)"));
    EXPECT_EQ(Settings::Get().Pack, "basics");
    // Neither the refused C7 nor the declined A1 may remain as the person's number.
    EXPECT_EQ(QD_LoginPanel::PersonNumber(), "");
}

TEST(CourseTest, TheGazeAloneLeadsThroughTheLogin) {
    CourseRun run(OffScreenDevice::Kind::Headset);
    run.OfferMorePacks();
    ASSERT_TRUE(run.app->Drive("wait-text 基礎\ngaze LowPlayMode\nlook 0 0"));
    EXPECT_EQ(Settings::Get().PlayMode, Constants::QualityMode::Low);
    SaveScreenshot("login-packs.png");
    // CenterButton closes the notice about the missing name, and ReturnLoginButton leads from free
    // mode back to the packs.
    ASSERT_TRUE(run.app->Drive(R"(gaze Button_基礎
        gaze FreemodeButton
        gaze EnterButton
        wait-text 表示名の入力がありません
        gaze CenterButton
        gaze ReturnLoginButton
        gaze Button_基礎
        gaze Button_B
        gaze Button_2
        gaze OkButton
        wait-text B2さんですか
        look 0 0)"));
    SaveScreenshot("login-confirmation.png");
    ASSERT_TRUE(run.app->Drive("gaze はい\nwait-scene Deze"));
    EXPECT_EQ(QD_LoginPanel::PersonNumber(), "B2");
}

TEST(CourseTest, OnlySelfStudyLeavesFreeModeAsTheOneWayOn) {
    CourseRun run;
    run.cloud.EditAccount([](cloud::Account& account) {
        account.freeMode = true;
        account.packs = {{"selfmode", "別名"}};
    });
    EXPECT_THAT(run.LogInUntilNotice(), HasSubstr("自習モード以外にパックが存在しません。"));
    ASSERT_TRUE(run.app->Drive("click FreemodeButton"));
    // The press on FreemodeButton has to close the notice too; it is not answered separately.
    EXPECT_FALSE(ClientDialogManager::Instance()->openDialog);
    ASSERT_TRUE(run.app->Drive(R"(type Device_InputField guest
        click EnterButton
        wait-scene Deze_pre_input)"));
    // Taken from the pack's name, not its label, and without a pack having been chosen.
    EXPECT_EQ(Settings::Get().Pack, "selfmode");
    EXPECT_EQ(QD_LoginPanel::PersonNumber(), "A0");
}

TEST(CourseTest, ALoginWithAGivenNumberStopsShortOfTheSequencer) {
    CourseRun run;
    run.AwaitKeypad();
    LoginScene().LoginPanel->SetPersonNumber("B2");
    run.Finish(QD_LoginSceneManager::Login());

    // The preparing notice is still there after running on, and the sequencer is at rest, so the
    // login by itself does not start the lesson.
    ASSERT_TRUE(run.app->Drive("run 10\nwait-text コンテンツ再生準備中..."));
    run.ExpectAtRest();
    const auto contentType = [](const char* key) { return Pair(key, "application/json"); };
    // The account is asked for twice: first with no pack, then with the chosen one.
    EXPECT_THAT(run.cloud.Posts("AccountDataSelect"),
                ElementsAre(ElementsAre(Pair("Key", "demo"), Pair("Pn", "none"), contentType("Content-Type")),
                            ElementsAre(Pair("Key", "demo"), Pair("Pn", "basics"), contentType("Content-Type"))));
    // Fields are matched to the letter and in their order, so the limit routes expect
    // "Countent-Type" where AccountDataSelect has "Content-Type".
    EXPECT_THAT(run.cloud.Posts("MonthlyLimit"),
                ElementsAre(ElementsAre(Pair("Key", "demo"), Pair("Ty", "1"), contentType("Countent-Type"))));
    EXPECT_THAT(run.cloud.Posts("DailyLimit"),
                ElementsAre(ElementsAre(Pair("Key", "demo"), Pair("No", "B2"), Pair("Ty", "1"), Pair("Pn", "basics"),
                                        contentType("Countent-Type"))));
}

TEST(DestinationTest, IsRefreshedInDevelopmentUnlessUnderMaintenance) {
    CourseRun run(OffScreenDevice::Kind::HandHeld, "dev");
    run.AwaitKeypad();
    // Without a trainee's number nothing is posted, so the one request found below comes from the
    // second call.
    run.Finish(DestinationAgoContent::RefreshDestination("demo", "", "b"));
    run.Finish(DestinationAgoContent::RefreshDestination("demo", "B2", "b"));
    EXPECT_THAT(run.cloud.Posts("RefreshDestination"),
                ElementsAre(ElementsAre(Pair("Ac", "demo"), Pair("No", "B2"), Pair("Nc", "b"), Pair("Pn", "basics"),
                                        Pair("Content-Type", "application/json"))));

    run.cloud.Inject(Reply("RefreshDestination", "maintenance"));
    // Not run through Finish, as the routine leads to a dialog that somebody has to press.
    LoginScene().StartRoutine(DestinationAgoContent::RefreshDestination("demo", "B2", "b"));
    ASSERT_TRUE(run.app->Drive("wait-text メンテナンス中"));
    run.PlayThrough();
    EXPECT_TRUE(run.HasQuit());
}

TEST(DestinationTest, FailsAtOnceInProduction) {
    CourseRun run;
    run.AwaitKeypad();
    LoginScene().StartRoutine(DestinationAgoContent::RefreshDestination("demo", "B2", "b"));
    run.Await([] { return Scenes().Find("CenterButton") != nullptr; });
    run.PlayThrough();
    EXPECT_TRUE(run.HasQuit());
    // The failure is decided on the device, before a request is sent.
    EXPECT_THAT(run.cloud.Posts("RefreshDestination"), IsEmpty());
}

// No answer is filed under another content or person, and no content is reported before its answers are stored.
void ExpectSoundRecords(CourseRun& run) {
    // Answers accepted so far for each content. The requests are read in the order received, so at
    // a report the count shows what was stored before it.
    std::map<std::string, int> stored;
    for (const cloud::Received& request : run.cloud.Requests()) {
        const cloud::Fields& form = request.fields;
        if (!request.accepted) continue;
        if (request.route == "PostQuestionData") {
            // Question "21" belongs to "c2".
            EXPECT_EQ(form.Get("exam_content"), "c" + form.Get("question_num").substr(0, 1));
            EXPECT_EQ(form.Get("userName"), "B2");
            ++stored[form.Get("exam_content")];
        } else if (form.Contains("played_content")) {
            // Exactly two: a lost answer leaves fewer, one stored twice makes more, and a content
            // without answers counts as 0.
            EXPECT_EQ(stored[form.Get("played_content")], 2);
        }
    }
    for (int passed = 1; passed <= run.Position(); ++passed) EXPECT_EQ(stored[fmt::format("c{}", passed)], 2);
}

void PlayTheLesson(CourseRun& run) {
    run.PlayThrough();
    // The count-ups end in the next login, which gets as far as its keypad unless a dialog says that they failed.
    run.Await([&] { return Scenes().Find("Button_B") || Scenes().Find("CenterButton") || run.HasQuit(); });
    run.ExpectAtRest();
    ExpectSoundRecords(run);
}

// The lesson's requests are dealt out among a few tests, so that none takes long.
constexpr int kShares = 4;

// The parameters are the kind of failure and the share of the requests to strike.
class CourseSweepTest : public testing::TestWithParam<std::tuple<Fault::Kind, int>> {};

TEST_P(CourseSweepTest, SurvivesTheFailureOfEachRequest) {
    // Guards against a lesson that ends early, which would leave the sweep little to strike.
    constexpr int kLeastRequests = 30;
    const auto [kind, share] = GetParam();
    // Built in place because a run cannot be moved; emplace later destroys the old run before it
    // builds the next.
    std::optional<CourseRun> run(std::in_place);
    PlayTheLesson(*run);
    ASSERT_EQ(run->Position(), 2);
    const std::vector<cloud::Received> whole = run->cloud.Requests();
    ASSERT_GT(std::ssize(whole), kLeastRequests);

    bool reusable = true;
    // Share 1 strikes requests 2, 6, 10 and so on. Together the four shares strike each request of
    // the undisturbed lesson once.
    for (int nth = 1 + share; nth <= std::ssize(whole); nth += kShares) {
        SCOPED_TRACE(fmt::format("request {}", nth));
        if (reusable) {
            run->StartOver();
        } else {
            run.emplace();
        }
        run->cloud.Inject({.kind = kind, .nth = nth});
        PlayTheLesson(*run);

        // Kept in a variable because the iterator found next points into it.
        const std::vector<cloud::Received> requests = run->cloud.Requests();
        const auto struck = std::ranges::find_if(requests, &cloud::Received::faulted);
        // Without a struck request the round would have tested nothing. It has to stop here, as
        // the route is read through the iterator below.
        ASSERT_NE(struck, requests.end());
        // The dialog of a failed count-up may still be on its way.
        reusable = !run->HasQuit() && Scenes().Find("Button_B") && !struck->route.ends_with("Limit");
    }
}

INSTANTIATE_TEST_SUITE_P(, CourseSweepTest,
                         testing::Combine(testing::Values(Fault::Kind::Answer, Fault::Kind::Cut),
                                          testing::Range(0, kShares)));

}  // namespace
}  // namespace orvale

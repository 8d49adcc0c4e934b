/*
 * Checks how account replies are read and how answers, markers and self-study history are
 * recorded. The first tests hand reply texts built here straight to the readers and compare what
 * survives damage or a bound. The others use RecordsTest, which signs in, fixes the clock and
 * selects a content; they let the record routines post to a test cloud, then look at the posts it
 * kept or at the text log. Fault injection shows what a failed post or read leaves behind.
 */
#include <gmock/gmock.h>

#include "accounts/account/flat_replies.h"
#include "accounts/records/examination_manager.h"
#include "accounts/records/marker_record.h"
#include "accounts/records/study_records.h"
#include "accounts/services.h"
#include "content/records/record_limits.h"
#include "content/resources/resource_manager.h"
#include "content/storage/path_caller.h"
#include "engine/common.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/plot/plot_manager.h"
#include "engine/services/stopwatch_manager.h"
#include "runtime/core/strings.h"
#include "tests/support/content_world.h"

namespace orvale {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

std::string AccountText(int pack) {
    return fmt::format(
        R"({{"pid":1,"account":"acme","lineup":"x","day_limit":2,"month_limit":9,"corporate":"A","pack":{}}})", pack);
}

std::string TraineeText(std::string_view no) {
    return fmt::format(R"({{"pid":4,"account_id":7,"no":"{}","age":30,"gender":1,"drive_old":0,"work_type":0,)"
                       R"("learning_rank":"a","progress":0,"learning":0,"day_play_count":1,)"
                       R"("date":"2026-03-05T12:30:00","now_scenario":"b","now_lesson":"l 1","now_content":"c",)"
                       R"("name":"n","mail":""}})",
                       no);
}

// Left without outer brackets so that tests can append further packs. The second has an empty
// label, so its name "basics" is shown instead.
constexpr std::string_view kPacks =
    R"({"id":1,"pack_name":"selfmode","pack_jp":"自習モード"},{"id":2,"pack_name":"basics","pack_jp":""})";

TEST(AccountReply, ReadsTheAccountItsPacksAndItsTraineesInOrder) {
    const auto reply = ReadAccountDataReply(
        fmt::format("[{},[{}],[{},{}]]", AccountText(7), kPacks, TraineeText("B2"), TraineeText("A1")));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->account.pack, Constants::Pack::haveFreeMode);
    EXPECT_EQ(reply->account.day_limit, 2);
    ASSERT_EQ(reply->packs.size(), 2);
    EXPECT_TRUE(reply->packs[0].IsSelfStudy());
    EXPECT_EQ(reply->packs[1].Label(), "basics");
    ASSERT_EQ(reply->users.size(), 2);
    // The reply's order is kept and not sorted: B2 stands before A1.
    EXPECT_EQ(reply->users[0].no, "B2");
    // Cut at the first colon of the time: "2026-03-05T12:30:00" keeps only its hour.
    EXPECT_EQ(reply->users[1].date, "2026-03-05T12");
    EXPECT_EQ(reply->users[1].Position().Text(), "b/l 1/c");
}

// More packs or trainees than a list may hold, or more values or a longer one than an object may, fail the reply.
TEST(AccountReply, IsReadWithinItsBounds) {
    const std::string account = AccountText(1);
    // A trainee has 17 fields and so fits within 20, which leaves the number of packs or trainees
    // to decide.
    const JsonBounds bounds{.longestList = 20, .longestText = 64};
    const auto reply = [&](int packs, int users) {
        std::vector<std::string> pack(packs, R"({"id":1,"pack_name":"p","pack_jp":""})");
        std::vector<std::string> user(users, TraineeText("A1"));
        return fmt::format("[{},[{}],[{}]]", account, Join(pack, ","), Join(user, ","));
    };
    EXPECT_TRUE(ReadAccountDataReply(reply(20, 20), bounds));
    EXPECT_FALSE(ReadAccountDataReply(reply(21, 1), bounds));
    EXPECT_FALSE(ReadAccountDataReply(reply(1, 21), bounds));
    // The 70 characters replace the quotes too, and exceed the 64 allowed for a text.
    EXPECT_FALSE(ReadAccountDataReply(ReplaceAll(reply(1, 1), R"("acme")", std::string(70, 'x')), bounds));
    EXPECT_FALSE(MakeDictionaryFromResult("a:1,b:2,c:3", {.longestList = 2}));
}

TEST(AccountReply, LosesOnlyWhatIsMalformed) {
    const std::string account = AccountText(1);
    const std::string good = TraineeText("A1");
    // Damages only the first trainee, B2. The sound A1 after it shows that reading goes on past
    // the loss.
    const auto spoilt = [&](std::string_view piece, std::string_view by) {
        return fmt::format("[{},[{}],[{},{}]]", account, kPacks, ReplaceAll(TraineeText("B2"), piece, by), good);
    };
    // Here -1 stands for a reply refused as a whole, which takes a missing list of packs or a
    // malformed account. One bad pack costs the whole list of packs, while a bad trainee costs
    // only itself. A comma within a value or a field given twice also makes a trainee malformed.
    const struct {
        std::string text;
        int packs;
        int users;
    } cases[] = {
        {"", -1, -1},
        {"[" + account + "]", -1, -1},
        {fmt::format(R"([{{"pid":1}},[{}],[{}]])", kPacks, good), -1, -1},
        {fmt::format("[{},[{}]]", account, kPacks), 2, 0},
        {fmt::format("[{},[],[{}]]", account, good), 0, 1},
        {fmt::format("[{},[{}],[]]", account, kPacks), 2, 0},
        {fmt::format(R"([{},[{},{{"id":"x"}}],[{}]])", account, kPacks, good), 0, 1},
        {spoilt(R"(,"mail":"")", ""), 2, 1},
        {spoilt(":30,", ":old,"), 2, 1},
        {spoilt(R"("name":"n")", R"("name":"n,m")"), 2, 1},
        {spoilt(R"("name":"n")", R"("name":"n","name":"m")"), 2, 1},
    };
    for (const auto& [text, packs, users] : cases) {
        SCOPED_TRACE(text);
        const std::optional<AccountDataReply> reply = ReadAccountDataReply(text);
        EXPECT_EQ(reply ? std::ssize(reply->packs) : -1, packs);
        EXPECT_EQ(reply ? std::ssize(reply->users) : -1, users);
    }
}

TEST(LimitReply, KeepsBlanksAndTheColonsOfAValue) {
    // Only the first colon parts key from value. The blank after the comma becomes part of the
    // key, while the quotes are dropped.
    EXPECT_THAT(*MakeDictionaryFromResult(R"({"at":"9:04:27", "playcount":2})"),
                ElementsAre(Pair("at", "9:04:27"), Pair(" playcount", "2")));
}

class RecordsTest : public testing::Test, public ContentWorld {
protected:
    // The services are there before the sign-in. The clock and the content chosen here reappear in
    // the posts as "2026/03/05 9:04:27" and "safety/quiz".
    RecordsTest() {
        CreateRecordServices();
        EXPECT_TRUE(SignIn());
        Service<WallClock>().SetLocal({2026, 3, 5, 9, 4, 27});
        ResourceManager::Get().Select({.id = "quiz", .categories = {{.id = "safety"}}});
    }

    static ExaminationManager& Exam() { return *ExaminationManager::Instance(); }

    // Each as "content/question/choice/point/exam".
    std::vector<std::string> StoredAnswers() const {
        // A post that was made to fail does not appear. The last part is blank for the first
        // answer stored by an upload and "1" for those after it.
        std::vector<std::string> answers;
        for (const cloud::Fields& form : cloud.Posts("PostQuestionData")) {
            answers.push_back(fmt::format("{}/{}/{}/{}/{}", form.Get("exam_content"), form.Get("question_num"),
                                          form.Get("choice"), form.Get("point"), form.Get("exam_count")));
        }
        return answers;
    }
};

TEST_F(RecordsTest, UploadsEachAnswerOnceInTheOrderOfItsQuestion) {
    Common::Instance().Stopwatch->StartWatch("q");
    // The arguments are question, choice, point, lowest and highest point, and time. Points are
    // held within the range, so 12 becomes 10 and -3 becomes 0. The last call replaces the first,
    // as both are question 5, choice 1: 2.5 points and time 4 are sent.
    Exam().SetAnswer(5, 1, 9, 0, 10, 1);
    Exam().SetAnswer(7, 3, -3, 0, 10, 2);
    Exam().SetAnswer(5, 2, 12, 0, 10, 3);
    Exam().SetAnswer(5, 1, 2.5f, 0, 10, 4);

    EXPECT_TRUE(Finish(Exam().SendResult()));
    EXPECT_THAT(StoredAnswers(), ElementsAre("quiz/5/1/2.5/", "quiz/5/2/10/1", "quiz/7/3/0/1"));
    EXPECT_THAT(cloud.Posts("PostQuestionData").at(0),
                ElementsAre(Pair("accountName", "demo"), Pair("exam_content", "quiz"), Pair("category", "safety/"),
                            Pair("question_num", "5"), Pair("choice", "1"), Pair("point", "2.5"),
                            Pair("max_point", "10"), Pair("time", "4"), Pair("date", "2026/03/05 9:04:27"),
                            Pair("pack", "none"), Pair("app_kind", "False")));
    EXPECT_FALSE(Exam().isAnswerSheet());
    // The upload also ends the stopwatch started above.
    EXPECT_FALSE(Common::Instance().Stopwatch->ExistWatch());
}

TEST_F(RecordsTest, KeepsEachAnswerWithItsOwnContent) {
    Exam().SetAnswer(1, 1, 1, 0, 1, 0);
    Exam().SetAnswer(2, 1, 1, 0, 1, 0);
    // The routine is made while "quiz" is selected but finished only after the change to "next",
    // and its answers must still go to "quiz".
    const RoutineOf<bool> first = Exam().SendResult();
    ResourceManager::Get().Select({.id = "next"});
    Exam().SetAnswer(3, 1, 1, 0, 1, 0);
    Finish(first);
    Finish(Exam().SendResult());
    EXPECT_THAT(StoredAnswers(), ElementsAre("quiz/1/1/1/", "quiz/2/1/1/1", "next/3/1/1/"));

    Exam().SetAnswer(4, 1, 1, 0, 1, 0);
    // Starting a scenario discards answers that were not sent.
    Common::Instance().Plot->StartScenario();
    EXPECT_FALSE(Exam().isAnswerSheet());
}

TEST_F(RecordsTest, SendsOneQuestionApartFromTheSheet) {
    Exam().SetAnswer(1, 1, 1, 0, 1, 0);
    // A question passed in directly leaves the sheet alone, so the answer set above is still
    // waiting afterwards.
    EXPECT_TRUE(Finish(Exam().SendResult({.questionId = 9, .answers = {{.id = 1}, {.id = 2}}})));
    EXPECT_THAT(StoredAnswers(), ElementsAre("quiz/9/1/0/", "quiz/9/2/0/1"));
    EXPECT_TRUE(Exam().isAnswerSheet());
}

TEST_F(RecordsTest, AFailedAnswerTakesOnlyTheRestOfItsQuestion) {
    // Strikes the first post, question 5 choice 1. Choice 2 of that question is then not sent, but
    // question 7 is.
    cloud.Inject({.route = "PostQuestionData"});
    Exam().SetAnswer(5, 1, 1, 0, 10, 6);
    Exam().SetAnswer(5, 2, 1, 0, 10, 0);
    Exam().SetAnswer(7, 1, 1, 0, 10, 0);

    EXPECT_FALSE(Finish(Exam().SendResult()));
    // The last part is blank although this was not the first attempt, because no answer had been
    // stored before it.
    EXPECT_THAT(StoredAnswers(), ElementsAre("quiz/7/1/1/"));
    EXPECT_FALSE(ClientDialogManager::Instance()->openDialog);
    // The lost answer goes to the log with its question 5, highest point 10, choice 1, point 1 and
    // time 6, and no dialog is shown.
    EXPECT_THAT(FolderContent(PathCaller::GetTextLog()),
                ElementsAre(Pair(testing::_,
                                 HasSubstr("パック=[none] : コンテンツ情報=[safety/quiz] : 設問番号 / 最大点数=[5 / "
                                           "10] : 回答番号 / 得点 / 回答時間=[1 / 1 / 6]"))));
}

TEST_F(RecordsTest, ReadsMarkersBack) {
    MarkerRecord& markers = *MarkerRecord::Instance();
    const auto read = [&] { return Finish(markers.ReadStart("demo", "safety/quiz")); };
    // With nothing stored the reply is "0", which yields no marker rather than one at 0.
    EXPECT_EQ(read(), "0");
    EXPECT_THAT(markers.positionTime, IsEmpty());

    markers.SendStart("demo", "safety/quiz", std::array{1.5f, 3400.f});
    // SendStart is not waited for by itself, so the read has to be held back until the post has
    // arrived.
    ASSERT_TRUE(RunUntil([&] { return !cloud.Posts("MarkerRecord").empty(); }));
    EXPECT_EQ(read(), "1.5,3400");

    cloud.Inject({.route = "MarkerRead"});
    EXPECT_EQ(read(), std::nullopt);
    // A failed read still counts as ended, and the positions of the last good read remain.
    EXPECT_TRUE(markers.readEnd);
    EXPECT_THAT(markers.positionTime, ElementsAre(1.5f, 3400));
    // Quotes are dropped, and a blank or unreadable entry becomes 0 and is not left out, so the
    // later ones keep their places.
    EXPECT_THAT(markers.toFloatConvert(R"("1200",,x,"7")"), ElementsAre(1200, 0, 0, 7));

    // More markers than a content may have, or a body longer than they could take, fail the read as an error does.
    RecordLimits::Get().markers = 3;
    // Three commas make four entries, one too many. The other body has 97 characters, one more
    // than three markers of 32 may take.
    for (const std::string& body : {std::string(",,,"), std::string(3 * 32 + 1, '1')}) {
        cloud.Inject({.route = "MarkerRead", .status = 200, .body = body});
        EXPECT_EQ(read(), std::nullopt) << body.size();
    }
    // Three entries, two of them blank, are just within the limit.
    cloud.Inject({.route = "MarkerRead", .status = 200, .body = R"(,"5",)"});
    EXPECT_EQ(read(), R"(,"5",)");
    EXPECT_THAT(markers.positionTime, ElementsAre(0, 5, 0));
}

// A reply that only goes to the log fails once it is longer than a log should hold.
TEST_F(RecordsTest, AReplyThatIsOnlyLoggedIsBounded) {
    cloud.Inject({.route = "SelfmodeHistory", .status = 200, .body = std::string(RecordLimits::kLoggedReply + 1, 'x')});
    Finish(SelfModeHistoryUpdate::UpdateHistory("demo", "A1", "", "quiz"));
    EXPECT_THAT(FolderContent(PathCaller::GetTextLog()),
                ElementsAre(Pair(testing::_, HasSubstr("自習モードの再生履歴記録処理でエラー"))));
}

TEST_F(RecordsTest, FilesSelfStudyUnderTheFreeModeNumber) {
    // Without a content nothing is posted, so the single record below comes from the second call.
    Finish(SelfModeHistoryUpdate::UpdateHistory("demo", "A1", "", ""));
    Finish(SelfModeHistoryUpdate::UpdateHistory("demo", "自習モードにいまは存在しない", "AB", "quiz"));
    // The number is "A0" and not the one given.
    EXPECT_THAT(cloud.Posts("SelfmodeHistory"),
                ElementsAre(ElementsAre(Pair("account_id", "demo"), Pair("no", "A0"), Pair("category", "AB"),
                                        Pair("content", "quiz"), Pair("app_kind", "False"))));
}

}  // namespace
}  // namespace orvale

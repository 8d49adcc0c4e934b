/*
 * Posts answers one request at a time, with the trainee, content and settings copied when the
 * object is made, so that all its forms describe the same sitting. Send goes through the questions
 * and SendResult through the answers of each, with a form from FormOf. The number in a reply is
 * kept in `examCount` and joins the forms that follow, so the requests must run one after another.
 * A failure is logged with its details and passed to NoteFailure, which acts on the first one
 * only.
 */
#include "accounts/records/answer_upload.h"

#include "accounts/account/account_data_manager.h"
#include "accounts/cloud_post.h"
#include "accounts/course/continuous_playback_manager.h"
#include "accounts/records/examination_manager.h"
#include "content/cloud/s3_connection.h"
#include "content/cloud/url_branch.h"
#include "content/logs/text_log_manager.h"
#include "content/records/record_limits.h"
#include "content/records/write_time.h"
#include "content/resources/resource_manager.h"
#include "runtime/core/log.h"
#include "runtime/core/numbers.h"

namespace orvale {

AnswerUpload::AnswerUpload() : trainee(LoggedInTrainee()) {
    const JsonScenario scenario = ResourceManager::Get().scenario.value_or(JsonScenario{});
    scenarioId = scenario.id;
    category = ScenarioCategory::CategoryPath(scenario);
    // Without a trainee, the user ID of the S3 connection stands in for the account.
    accountName = trainee ? std::to_string(trainee->account_id) : S3Connection::Instance()->userID;
}

RoutineOf<bool> AnswerUpload::Send(std::vector<Question> questions) {
    for (Question& question : questions) co_await SendResult(std::move(question));
    co_return !failed;
}

Routine AnswerUpload::SendResult(Question question) {
    for (const Answer& answer : question.answers) {
        const HttpResponse response = co_await PostToCloud(URLBranch::PostQuestionData(), FormOf(question, answer),
                                                           {.bodyLimit = RecordLimits::kLoggedReply});
        if (!response.Succeeded()) {
            LogFailure(question, answer, response.error);
            co_return NoteFailure();
        }
        // A reply that is no number keeps the earlier one: after 57, an unreadable reply leaves
        // 57, though the debug line shows 0.
        const std::optional<int> number = ParseInt(response.body);
        examCount = number.value_or(examCount);
        Log::Debug("ExaminationManager : SendResult : end >>>{}", number.value_or(0));
    }
}

HttpFields AnswerUpload::FormOf(const Question& question, const Answer& answer) const {
    using Names = ExaminationManager::ExaminationConst;
    HttpFields form = {{"accountName", accountName},
                       {Names::EXAM_CONTENT, scenarioId},
                       {"category", category},
                       {Names::QUESTION_NUM, std::to_string(question.questionId)},
                       {Names::CHOICE, std::to_string(answer.id)},
                       {Names::POINT, FormatFloat(answer.point)},
                       {"max_point", FormatFloat(answer.maxPoint)},
                       {Names::TIME, std::to_string(answer.elapsedTime)},
                       {Names::DATE, FormatWriteTime(Service<WallClock>().Now())},
                       {"pack", settings.Pack},
                       {"app_kind", FlagText(settings.isQD)}};
    // These fields need both a trainee and a chosen pack; the test also guards the dereferences
    // below.
    if (trainee && settings.Pack != Settings::kNoPack) {
        form.insert(form.end(), {{"user_id", std::to_string(trainee->pid)},
                                 {"userName", trainee->no},
                                 {"scenario", trainee->now_scenario},
                                 {"lesson", trainee->now_lesson}});
    }
    // The first form goes without this field. Once a reply has said 57, the next form carries 57,
    // also when it belongs to another question.
    if (examCount > 0) form.emplace_back("exam_count", std::to_string(examCount));
    return form;
}

void AnswerUpload::LogFailure(const Question& question, const Answer& answer, const std::string& error) const {
    const UserDataInfo who = trainee.value_or(UserDataInfo{});
    const std::string position =
        fmt::format(" : No=[{}] : バインドファイル情報=[{}/{}]", who.no, who.now_scenario, who.now_lesson);
    TextLogManager::WriteTextLog(fmt::format(
        "[エラー] テスト / アンケートコンテンツの回答内容送信処理でエラー : パック=[{}]{} : コンテンツ情報=[{}{}] : "
        "設問番号 / 最大点数=[{} / {}] : 回答番号 / 得点 / 回答時間=[{} / {} / {}] : エラー=[{}]",
        settings.Pack, settings.isQD ? position : "", category, scenarioId, question.questionId,
        FormatFloat(answer.maxPoint), answer.id, FormatFloat(answer.point), answer.elapsedTime, error));
}

void AnswerUpload::NoteFailure() {
    // The exchange sets the flag and yields its old value, so a second failed question returns
    // here and opens no second dialog. Send reads the same flag for its result.
    if (std::exchange(failed, true)) return;
    if (!settings.isQD || settings.FreeMode) return Log::Debug("not show error-dialog");
    AbandonCourse("コンテンツ内での回答内容送信に失敗しました\nログイン画面へ戻ります。");
}

}  // namespace orvale

/*
 * Gathers answers in an optional sheet and hands it to an AnswerUpload. SetAnswer makes the sheet
 * if there is none; SendResult moves it out, so that answers recorded during an upload go into a
 * new one.
 */
#include "accounts/records/examination_manager.h"

#include "accounts/records/answer_upload.h"
#include "engine/common.h"
#include "engine/services/stopwatch_manager.h"
#include "runtime/core/log.h"
#include "runtime/core/numbers.h"

namespace orvale {
namespace {

// AnswerUpload::Send is a member routine and needs its object until it ends. As a parameter,
// `upload` lives in this routine's frame for that long. Having no sheet counts as success.
RoutineOf<bool> Send(std::optional<AnswerSheet> sheet, AnswerUpload upload) {
    if (sheet) co_return co_await upload.Send(std::move(sheet->questions));
    Log::Debug("送信予定の回答データがないので、処理中止");
    co_return true;
}

}  // namespace

// With a range of 0 to 10, 12 becomes 10 and -3 becomes 0. With a range of 5 to 3, 4 becomes 5 and
// 6 becomes 3.
void ExaminationManager::SetAnswer(int questionId, int answerId, float answerPoint, float answerPointMin,
                                   float answerPointMax, int elapsedTime) {
    // CreateAnswerSheet erases a sheet that exists, so it may be called only without one.
    if (!answerSheet) CreateAnswerSheet();
    // Not std::clamp: a plot may give the range the wrong way round.
    const float point = answerPoint < answerPointMin ? answerPointMin : std::min(answerPoint, answerPointMax);
    answerSheet->QuestionWith(questionId).AnswerWith(answerId).SetAnswer(answerId, point, answerPointMax, elapsedTime);
    ReadAnswerSheet();
}

RoutineOf<bool> ExaminationManager::SendResult() {
    if (answerSheet) Common::Instance().Stopwatch->ClearWatchs();
    return Send(std::exchange(answerSheet, std::nullopt), AnswerUpload());
}

RoutineOf<bool> ExaminationManager::SendResult(Question question) {
    return Send(AnswerSheet{.questions = {std::move(question)}}, AnswerUpload());
}

void ExaminationManager::CreateAnswerSheet() {
    if (answerSheet) return EraseAnswerSheet();
    answerSheet.emplace();
}

void ExaminationManager::EraseAnswerSheet() {
    if (answerSheet) answerSheet->Erase();
}

void ExaminationManager::ReadAnswerSheet() const {
    if (!answerSheet || !Log::Enabled(Log::Level::Debug)) return;
    for (const Question& question : answerSheet->questions) {
        Log::Debug("questionId : {}", question.questionId);
        for (const Answer& answer : question.answers) {
            Log::Debug("answerId : {}", answer.id);
            Log::Debug("answerPoint / max : {} / {}", FormatFloat(answer.point), FormatFloat(answer.maxPoint));
            Log::Debug("answerElapsedTime : {}", answer.elapsedTime);
        }
    }
}

}  // namespace orvale

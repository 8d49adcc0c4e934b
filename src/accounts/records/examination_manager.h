#pragma once

#include <optional>

#include "accounts/records/answer_sheet.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// Collects the answers that a content's plots record, and uploads them when the content has ended.
class ExaminationManager : public Singleton<ExaminationManager> {
public:
    bool isAnswerSheet() const { return answerSheet.has_value(); }

    // The points are held to the range. The same answer to the same question replaces the earlier one.
    void SetAnswer(int questionId, int answerId, float answerPoint, float answerPointMin, float answerPointMax,
                   int elapsedTime);

    // Takes the sheet at once, with the content, the trainee and the pack as they are now, and clears the stopwatches;
    // later answers begin a new sheet. The routine yields whether the cloud has stored every answer.
    RoutineOf<bool> SendResult();

    // Erases the sheet that exists, or makes one.
    void CreateAnswerSheet();
    void EraseAnswerSheet();
    void DeleteAnswerSheet() { answerSheet.reset(); }
    // Into the debug log.
    void ReadAnswerSheet() const;

    // None while nothing is recorded.
    std::optional<AnswerSheet> answerSheet;
};

}  // namespace orvale

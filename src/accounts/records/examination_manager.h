#pragma once

#include <optional>

#include "accounts/records/answer_sheet.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// Collects the answers that a content's plots record, and uploads them when the content has ended.
class ExaminationManager : public Singleton<ExaminationManager> {
public:
    // What the cloud calls the parts of an answer. Its upload form has names of its own for some.
    struct ExaminationConst {
        static constexpr const char* ACCOUNT = "account";
        static constexpr const char* PLAYER = "no";
        static constexpr const char* BIND_SCENARIO = "bind_scenario";
        static constexpr const char* EXAM_CONTENT = "exam_content";
        static constexpr const char* QUESTION_NUM = "question_num";
        static constexpr const char* POINT = "point";
        static constexpr const char* CHOICE = "choice";
        static constexpr const char* TIME = "time";
        static constexpr const char* DATE = "date";
    };

    bool isAnswerSheet() const { return answerSheet.has_value(); }

    // The points are held to the range. The same answer to the same question replaces the earlier one.
    void SetAnswer(int questionId, int answerId, float answerPoint, float answerPointMin, float answerPointMax,
                   int elapsedTime);

    // Takes the sheet at once, with the content, the trainee and the pack as they are now, and clears the stopwatches;
    // later answers begin a new sheet. The routine yields whether the cloud has stored every answer.
    RoutineOf<bool> SendResult();
    // One question as an exam of its own; the sheet is left alone.
    static RoutineOf<bool> SendResult(Question question);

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

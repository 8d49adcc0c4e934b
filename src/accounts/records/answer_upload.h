#pragma once

#include <optional>
#include <string>
#include <vector>

#include "accounts/account/account_records.h"
#include "accounts/records/answer_sheet.h"
#include "engine/settings/settings.h"
#include "platform/http/url.h"
#include "runtime/scene/routine.h"

namespace orvale {

// One sheet on its way to the cloud, a request for each answer.
class AnswerUpload {
public:
    // Notes whose answers these are and to which content, since both may change before the last has gone out.
    AnswerUpload();

    // A failed answer takes the rest of its question with it; the other questions are still tried. In a course the
    // first failure opens a dialog that leads back to the login. Yields whether nothing failed.
    RoutineOf<bool> Send(std::vector<Question> questions);

private:
    Routine SendResult(Question question);
    HttpFields FormOf(const Question& question, const Answer& answer) const;
    void LogFailure(const Question& question, const Answer& answer, const std::string& error) const;
    void NoteFailure();

    Settings settings = Settings::Get();
    std::string scenarioId;
    std::string category;
    std::string accountName;
    std::optional<UserDataInfo> trainee;
    // The number that the cloud gave this sheet; 0 until it has.
    int examCount = 0;
    bool failed = false;
};

}  // namespace orvale

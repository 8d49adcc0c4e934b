#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/records/scenario.h"
#include "platform/device/wall_clock.h"

namespace orvale {

struct Answer {
    void SetAnswer(int answerId, float points, float mostPoints, int seconds) {
        *this = {.id = answerId, .maxPoint = mostPoints, .point = points, .elapsedTime = seconds};
    }

    int id = 0;
    float maxPoint = 0;
    float point = 0;
    // Whole seconds.
    int elapsedTime = 0;
};

struct Question {
    // Appended when the question has not had that answer before.
    Answer& AnswerWith(int id);

    int questionId = 0;
    float maxPoint = 0;
    float answerPoint = 0;
    std::vector<Answer> answers;
};

// What the trainee has answered in one content.
struct AnswerSheet {
    // Appended when it has not been answered before.
    Question& QuestionWith(int questionId);
    // Blanks the summary; the questions stay.
    void Erase();
    // Into the debug log.
    void SheetRead() const;

    // In the order of their first answers.
    std::vector<Question> questions;

    // The summary. The cloud works it out from the answers, so it is neither filled nor sent.
    std::optional<std::string> accountNum;
    std::optional<JsonScenarioCategory> category;
    std::optional<JsonScenario> scenario;
    int playCount = 0;
    int questionCount = 0;
    float allPoint = 0;
    float answerPoint = 0;
    int correct = 0;
    int incorrect = 0;
    DateTime date;
    float elapsedTime = 0;
};

}  // namespace orvale

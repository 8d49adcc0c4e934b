/*
 * Keeps a trainee's answers as questions that each hold their own answers, both looked up by id
 * through one helper that adds what is missing.
 */
#include "accounts/records/answer_sheet.h"

#include <algorithm>

#include "runtime/core/log.h"

namespace orvale {
namespace {

template <class Item>
Item& FindOrAppend(std::vector<Item>& items, int Item::*key, int id) {
    // The returned reference holds only until the next append, which may move the vector's items.
    if (const auto found = std::ranges::find(items, id, key); found != items.end()) return *found;
    items.emplace_back().*key = id;
    return items.back();
}

}  // namespace

Answer& Question::AnswerWith(int id) {
    return FindOrAppend(answers, &Answer::id, id);
}

Question& AnswerSheet::QuestionWith(int questionId) {
    return FindOrAppend(questions, &Question::questionId, questionId);
}

void AnswerSheet::Erase() {
    accountNum.reset();
    category.reset();
    scenario.reset();
    // A blanked sheet shows -1, unlike a new one, which starts at 0.
    playCount = questionCount = correct = incorrect = -1;
    allPoint = answerPoint = -1;
}

void AnswerSheet::SheetRead() const {
    for (const Question& question : questions) {
        Log::Debug("questionNum : {}", question.questionId);
        Log::Debug("{}", question.answerPoint);
    }
}

}  // namespace orvale

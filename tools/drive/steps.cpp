/*
 * Reads numbers and limits from a step's words and joins the families of steps into the one list
 * that ParseStep searches.
 */
#include "tools/drive/steps.h"

#include <algorithm>

#include "runtime/core/numbers.h"

namespace orvale {

double StepArguments::Number(std::size_t index) const {
    return ParseDouble(Word(index)).value_or(0);
}

Driver::Limit StepArguments::Limit(std::size_t index) const {
    // A limit left out becomes the default, whereas a given 0 stays 0.
    return index < words.size() ? Driver::Limit(Number(index)) : Driver::kDefaultLimit;
}

std::vector<StepKind> AllSteps() {
    std::vector<StepKind> steps;
    std::ranges::move(ScreenSteps(), std::back_inserter(steps));
    std::ranges::move(MessageSteps(), std::back_inserter(steps));
    std::ranges::move(GazeSteps(), std::back_inserter(steps));
    std::ranges::move(SharingSteps(), std::back_inserter(steps));
    return steps;
}

}  // namespace orvale

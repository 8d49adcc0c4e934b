#pragma once

#include <optional>
#include <string_view>

#include "tools/drive/steps.h"

namespace orvale {

// One line of a script, ready to run.
struct Step {
    // `line 3: click "OK"`, without what is typed, which may be a password.
    std::string place;
    // None for a line that holds no step.
    std::optional<StepKind> kind;
    StepArguments arguments;

    // A failure names the line and lists the shown texts.
    Result<> Run(Driver& driver) const;
};

// Double quotes group words, and within them \" and \\ stand for " and \. A word that begins with # starts a comment.
// A failure names the line.
Result<Step> ParseStep(std::string_view line, int number);
Result<std::vector<Step>> ParseScript(std::string_view text);

}  // namespace orvale

#pragma once

#include <deque>

#include "tools/drive/script.h"

namespace orvale {

// The steps of a script as they come. All that has come is checked before any of it runs.
class ScriptInput {
public:
    // Standard input, which a person or a program may go on writing while the application runs.
    ScriptInput() = default;
    // A whole script.
    explicit ScriptInput(std::string text) : unread(std::move(text)), open(false) {}

    // Takes in what has come, without blocking. A failure names a wrong line.
    Result<> Receive();
    // None while there is no step to run.
    std::optional<Step> Next();
    bool Ended() const { return !open && steps.empty(); }

private:
    void ReadStandardInput();

    std::string unread;
    bool open = true;
    int linesRead = 0;
    std::deque<Step> steps;
};

}  // namespace orvale

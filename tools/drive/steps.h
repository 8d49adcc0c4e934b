#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/drive/driver.h"

namespace orvale {

// The words that follow a step's name, already checked against its usage.
struct StepArguments {
    std::vector<std::string> words;

    // Empty for one that was left out.
    std::string Word(std::size_t index) const { return index < words.size() ? words[index] : ""; }
    double Number(std::size_t index) const;
    Driver::Limit Limit(std::size_t index) const;
};

struct StepKind {
    // The name, then the parameters, the optional ones in brackets: "wait-text TEXT [SECONDS]". SECONDS, YAW, PITCH,
    // FRACTION and CODE take numbers.
    std::string usage;
    std::function<Result<>(Driver&, const StepArguments&)> run;
};

// Each family of steps has a file of its own, and a line in AllSteps.
std::vector<StepKind> ScreenSteps();
std::vector<StepKind> GazeSteps();
std::vector<StepKind> MessageSteps();
std::vector<StepKind> SharingSteps();

std::vector<StepKind> AllSteps();

}  // namespace orvale

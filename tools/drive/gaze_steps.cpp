/*
 * Adds the script steps for the gaze and the controller, each a usage line with a function that
 * hands its words to the Driver.
 */
#include "tools/drive/steps.h"

namespace orvale {
namespace {

using Given = const StepArguments&;

Result<> GazeAtKeys(Driver& driver, Given given) {
    // Each character is a target of its own: "go" gazes at "g", then at "o". The first failure
    // ends the word.
    for (const char key : given.Word(0)) {
        if (Result<> struck = driver.Gaze(std::string(1, key)); !struck) return struck;
    }
    return {};
}

Result<> SwitchController(Driver& driver, Given given) {
    const std::string state = given.Word(0);
    if (state != "on" && state != "off") return Fail("a controller is \"on\" or \"off\"");
    return driver.SetController(state == "on" ? Driver::Controller::Connected : Driver::Controller::Away);
}

}  // namespace

std::vector<StepKind> GazeSteps() {
    return {
        {"gaze TARGET [SECONDS]",
         [](Driver& driver, Given given) { return driver.Gaze(given.Word(0), given.Limit(1)); }},
        {"gaze-keys TEXT", GazeAtKeys},
        {"controller STATE", SwitchController},
    };
}

}  // namespace orvale

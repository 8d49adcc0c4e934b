/*
 * Supplies the steps that act on the application's screen, mostly by handing their arguments
 * straight to Driver methods. A usage string and its function must agree: ParseStep checks the
 * words against the usage, and the function then picks them by position, counted without the
 * step's name. The steps that print do so themselves.
 */
#include <cstdio>

#include "tools/drive/steps.h"

namespace orvale {
namespace {

using Given = const StepArguments&;

Result<> PrintTexts(Driver& driver, Given) {
    for (const std::string& text : driver.Texts()) fmt::print("{}\n", text);
    // Output to a pipe is held back until the buffer fills, so without the flush a program reading
    // along would see the texts late.
    std::fflush(stdout);
    return {};
}

// Tells whoever feeds the script how far it has come.
Result<> Say(Driver&, Given given) {
    fmt::print("{}\n", given.Word(0));
    std::fflush(stdout);
    return {};
}

}  // namespace

// For `click-along Bar 0.5 3`, Word(0) is Bar, Number(1) is 0.5 and Limit(2) is made from 3. A
// parameter inserted in a usage shifts the indexes after it.
std::vector<StepKind> ScreenSteps() {
    return {
        {"wait-scene NAME [SECONDS]",
         [](Driver& driver, Given given) { return driver.WaitScene(given.Word(0), given.Limit(1)); }},
        {"wait-text TEXT [SECONDS]",
         [](Driver& driver, Given given) { return driver.WaitText(given.Word(0), given.Limit(1)); }},
        {"click TARGET [SECONDS]",
         [](Driver& driver, Given given) { return driver.Click(given.Word(0), given.Limit(1)); }},
        {"double-click TARGET [SECONDS]",
         [](Driver& driver, Given given) { return driver.DoubleClick(given.Word(0), given.Limit(1)); }},
        {"click-along TARGET FRACTION [SECONDS]",
         [](Driver& driver, Given given) { return driver.ClickAlong(given.Word(0), given.Number(1), given.Limit(2)); }},
        {"wait-color RRGGBB [SECONDS]",
         [](Driver& driver, Given given) { return driver.WaitColor(given.Word(0), given.Limit(1)); }},
        {"type FIELD TEXT", [](Driver& driver, Given given) { return driver.Type(given.Word(0), given.Word(1)); }},
        {"look YAW PITCH", [](Driver& driver, Given given) { return driver.Look(given.Number(0), given.Number(1)); }},
        {"run SECONDS", [](Driver& driver, Given given) { return driver.Run(given.Number(0)); }},
        {"texts", PrintTexts},
        {"say TEXT", Say},
        {"screenshot FILE", [](Driver& driver, Given given) { return driver.Screenshot(given.Word(0)); }},
    };
}

}  // namespace orvale

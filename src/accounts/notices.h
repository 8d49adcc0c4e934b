#pragma once

#include <string_view>

#include "engine/dialogs/dialog.h"

// The dialogs of the login and the course. Each takes the place of any that is open, so that two never overlap.
namespace orvale::Notices {

struct Wording {
    std::string_view title;
    std::string_view message;
    std::string_view button = "はい";
};

struct Choice {
    std::string_view text;
    Dialog::Action action;
};

// One button, which closes the dialog and runs the action.
Dialog& Tell(const Wording& wording, Dialog::Action action = nullptr);
// No button. After five seconds the action runs and the dialog closes.
Dialog& Announce(
    std::string_view title, std::string_view message, Dialog::Action action = [] {});
// These buttons close nothing by themselves.
Dialog& Ask(std::string_view title, std::string_view message, Choice left, Choice right);
// Stays until the first content starts.
void ShowPreparing();
// Its button quits. The wording goes by the name of the class whose request failed.
void ShowNetworkError(std::string_view className);
// Whether the reply says that the cloud is under maintenance, which is then on view with a button that quits.
bool ShowsMaintenance(std::string_view reply);

bool AnyOpen();
void Close();
// For a dialog that stays on view while its answer is acted on.
void DisableButtons();

// The two ways out of a failure.
void Quit();
void ReloadLogin();

// Never ends. A routine waits here when only a dialog's button leads on, so that nothing after it runs.
Routine EndOfRoad();

}  // namespace orvale::Notices

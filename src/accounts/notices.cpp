/*
 * Puts up the dialogs of the login and the course, and holds the few actions their buttons lead
 * to. Each new dialog is opened through ClearedDialogs, which closes the ones on view before it
 * returns the manager.
 */
#include "accounts/notices.h"

#include "classroom/executor/client_messanger_function.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/scenes/scene_names.h"
#include "runtime/scene/waits.h"

namespace orvale::Notices {
namespace {

ClientDialogManager& ClearedDialogs() {
    Close();
    return *ClientDialogManager::Instance();
}

Dialog::Action Closing(Dialog::Action action) {
    return [action = std::move(action)] {
        // Closes before acting, so that a dialog opened by the action is not closed with the old
        // one. The action may be null.
        Close();
        if (action) action();
    };
}

}  // namespace

Dialog& Tell(const Wording& wording, Dialog::Action action) {
    return ClearedDialogs().CallDialog(wording.title, wording.message, wording.button, Closing(std::move(action)));
}

Dialog& Announce(std::string_view title, std::string_view message, Dialog::Action action) {
    return ClearedDialogs().CallDialog(title, message, "", std::move(action));
}

Dialog& Ask(std::string_view title, std::string_view message, Choice left, Choice right) {
    // CallDialog takes the right button first, so the two choices change places here.
    return ClearedDialogs().CallDialog(title, message, right.text, std::move(right.action), left.text,
                                       std::move(left.action));
}

void ShowPreparing() {
    ClearedDialogs().CallDialog("", "コンテンツ再生準備中...");
}

void ShowNetworkError(std::string_view className) {
    ClearedDialogs().CallNetworkErrorDialog(Closing(Quit), className);
}

bool ShowsMaintenance(std::string_view reply) {
    // Only an exact match counts; any other reply is left to the caller.
    if (reply != "maintenance") return false;
    Tell({"", "メンテナンス中：時間をおいてアプリを起動し直してください。", "<確認>"}, Quit);
    return true;
}

bool AnyOpen() {
    return static_cast<bool>(ClientDialogManager::Instance()->openDialog);
}

void Close() {
    // Searches the scenes instead of relying on `openDialog`, so several dialogs would all be
    // closed.
    for (Dialog* dialog : Scenes().FindAll<Dialog>()) dialog->CloseDialog();
}

void DisableButtons() {
    const Ref<Dialog> dialog = ClientDialogManager::Instance()->openDialog;
    if (!dialog) return;
    for (Button* button : dialog->GetNode().FindAll<Button>()) button->SetInteractable(false);
}

void Quit() {
    ClientMessangerFunction::ShutdownClientApp();
}

void ReloadLogin() {
    Scenes().Load(SceneNames::kQdLogin);
}

Routine EndOfRoad() {
    co_await Until([] { return false; });
}

}  // namespace orvale::Notices

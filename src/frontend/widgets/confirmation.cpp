/*
 * Opens a dialog and hands it both answers, each wrapped so that the dialog closes after the
 * action has run.
 */
#include "frontend/widgets/confirmation.h"

#include "engine/dialogs/client_dialog_manager.h"
#include "engine/dialogs/dialog_const.h"

namespace orvale {

void AskToConfirm(std::string_view message, Dialog::Action yes, Dialog::Action no) {
    Dialog& dialog = ClientDialogManager::Instance()->Open<Dialog>();
    const auto thenClose = [&dialog](Dialog::Action action) {
        // The closure outlives this call, so it owns its action and refers to the dialog itself.
        return [&dialog, action = std::move(action)] {
            if (action) action();
            dialog.CloseDialog();
        };
    };
    dialog.Initialize(DialogConst::Title::CONFIRM, message, "<いいえ>", thenClose(std::move(no)), "<はい>",
                      thenClose(std::move(yes)));
}

}  // namespace orvale

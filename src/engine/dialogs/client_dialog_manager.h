#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "engine/dialogs/dialog.h"
#include "runtime/scene/singleton.h"

namespace orvale {
class ContentListDialog;
class ProgressDialog;
}  // namespace orvale

namespace orvale::inline BV::inline Tessaryn {

// Opens dialogs. A new one does not close those before it. The service is kept across scenes; its dialogs are not.
class ClientDialogManager : public Singleton<ClientDialogManager> {
public:
    // Makes the service, at start-up.
    static ClientDialogManager& Create() { return Node::Create("ClientDialogManager").Add<ClientDialogManager>(); }

    // An empty dialog of any kind.
    template <std::derived_from<Dialog> Kind>
    Kind& Open() {
        Kind& dialog = Node::Create("Dialog(Clone)").Add<Kind>();
        openDialog = dialog;
        return dialog;
    }

    // Dialog::Initialize says which buttons come of the texts and actions.
    template <std::derived_from<Dialog> Kind = Dialog>
    Kind& CallDialog(std::string_view title, std::string_view message, std::string_view rButton = "",
                     Dialog::Action rAction = nullptr, std::string_view lButton = "",
                     Dialog::Action lAction = nullptr) {
        Kind& dialog = Open<Kind>();
        dialog.Dialog::Initialize(title, message, rButton, std::move(rAction), lButton, std::move(lAction));
        return dialog;
    }
    Dialog& CallDialogRetrunDialog(std::string_view title, std::string_view message, std::string_view rButton = "",
                                   Dialog::Action rAction = nullptr, std::string_view lButton = "",
                                   Dialog::Action lAction = nullptr) {
        return CallDialog(title, message, rButton, std::move(rAction), lButton, std::move(lAction));
    }

    // These two kinds belong to the catalogue, and the caller includes their headers.
    template <class Kind = ProgressDialog, class... Parts>
    Kind& CallProgressDialog(Parts&&... asForCallDialog) {
        return CallDialog<Kind>(std::forward<Parts>(asForCallDialog)...);
    }
    template <class Kind = ContentListDialog>
    Kind& CallContentListDialog(const std::string& kind) {
        Kind& dialog = Open<Kind>();
        dialog.Initialize(kind);
        return dialog;
    }

    // One button runs `action`. The wording goes by the name of the request's class; any other gets the general one.
    Dialog& CallNetworkErrorDialog(Dialog::Action action, std::string_view className = "");

    // The dialog opened last, until any dialog closes.
    Ref<Dialog> openDialog;

protected:
    void OnCreate() override { GetNode().KeepAcrossScenes(); }
};

}  // namespace orvale::inline BV::inline Tessaryn

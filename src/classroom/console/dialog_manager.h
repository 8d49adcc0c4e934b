#pragma once

#include "classroom/console/common_dialog.h"
#include "runtime/scene/singleton.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

// The trainer's dialogs, on a screen canvas of their own. While any is open, a backdrop keeps the mouse from the rest.
class DialogManager : public Singleton<DialogManager> {
public:
    // In the scene being built.
    static DialogManager& Create() { return Node::Create("DialogManager").Add<DialogManager>(); }

    void OpenFailedPreDLPlay();
    // Its button runs `onClick`, then closes it.
    CommonDialog& OpenFailedTextureDL(CommonDialog::Action onClick);

    void SetParent(BaseDialog& dialog) const;
    void DialogOpen(BaseDialog& dialog);
    void DialogClose(BaseDialog& dialog);

private:
    void OnCreate() override;
    CommonDialog& OpenConfirmation(std::string_view message, CommonDialog::Action onClick);

    Ref<Node> goBackGround;
    int openCount = 0;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC

#include "classroom/console/dialog_manager.h"

#include "engine/dialogs/dialog_const.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

void DialogManager::OnCreate() {
    GetNode().Add<Canvas>(DrawLayer::Dialogs, Space::Screen);
    goBackGround = GetNode().AddChild("BackGround");
    goBackGround->Stretch();
    goBackGround->Add<Image>().color = kBlack.WithAlpha(0.6f);
    goBackGround->Add<PanelShield>();
    goBackGround->SetActive(false);
}

void DialogManager::OpenFailedPreDLPlay() {
    OpenConfirmation("事前ダウンロード再生に失敗した端末があります：\nコンテンツがダウンロードされていません。",
                     nullptr);
}

CommonDialog& DialogManager::OpenFailedTextureDL(CommonDialog::Action onClick) {
    return OpenConfirmation(DialogConst::Message::FAILED_TEXTURE_DL, std::move(onClick));
}

CommonDialog& DialogManager::OpenConfirmation(std::string_view message, CommonDialog::Action onClick) {
    CommonDialog& dialog = GetNode().AddChild("CommonDialog").Add<CommonDialog>();
    SetParent(dialog);
    dialog.InitializeSingle(DialogConst::Title::CONFIRM, message, DialogConst::ButtonText::YES,
                            [this, &dialog, onClick = std::move(onClick)] {
                                if (onClick) onClick();
                                DialogClose(dialog);
                            });
    DialogOpen(dialog);
    return dialog;
}

void DialogManager::SetParent(BaseDialog& dialog) const {
    constexpr Vec2 kShortOfScreen{1000, 400};
    Node& node = dialog.GetNode();
    node.SetParent(&GetNode());
    node.SetLocalScale(Vec3(1));
    node.Stretch();
    node.SetSize(-kShortOfScreen);
}

void DialogManager::DialogOpen(BaseDialog& dialog) {
    dialog.Open();
    if (++openCount >= 1) goBackGround->SetActive(true);
}

void DialogManager::DialogClose(BaseDialog& dialog) {
    dialog.Close();
    if (--openCount <= 0) goBackGround->SetActive(false);
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC

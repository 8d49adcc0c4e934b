#pragma once

#include "frontend/widgets/storage_chooser.h"

namespace orvale {

// Takes the place of the scenario list: the play mode, pre-downloads, the storage, and leaving the account.
class SettingPanel : public Component {
public:
    // Whether or not the panel is shown.
    void CheckStorage();
    // The scenario list takes the opposite state, unless another panel has taken its place meanwhile.
    void ChangeShowSettingsPanel(bool isShow);
    // "Left" or "Right"; any other name changes nothing.
    void ChangeShowMenu(std::string_view menuName, bool show);

    static void OnClickPreDLStart();
    static void OnClickPreDLDelete();
    void OnClickStorageSelect();
    void OnClickStorageButton(const StorageData& data) { StorageSelector->Choose(data); }
    void OnClickBackButton() { ChangeShowSettingsPanel(false); }
    void OnClickReturnSignin();
    void ChangeSigninAccount() { OnClickReturnSignin(); }
    static void OnClickReturnQDLogin();

private:
    enum class Page { Menu, Storages };

    void OnCreate() override;
    void OnShown() override;
    void BuildContentMenu(Node& menu);
    void Open(Page page);
    void ShowStorageInUse();

    Ref<Node> LeftMenu;
    Ref<Node> RightMenu;
    Ref<StorageChooser> StorageSelector;
    Ref<Text> storageInUse;
};

}  // namespace orvale

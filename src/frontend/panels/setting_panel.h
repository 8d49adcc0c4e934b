#pragma once

#include "frontend/widgets/storage_chooser.h"

namespace orvale {

// Takes the place of the scenario list: the play mode, pre-downloads, the storage, and leaving the account.
class SettingPanel : public Component {
public:
    // Whether or not the panel is shown.
    void CheckStorage();
    // The scenario list takes the opposite state.
    void ChangeShowSettingsPanel(bool isShow);

    static void OnClickPreDLStart();
    static void OnClickPreDLDelete();
    void OnClickStorageSelect();
    void OnClickBackButton() { ChangeShowSettingsPanel(false); }
    void OnClickReturnSignin();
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

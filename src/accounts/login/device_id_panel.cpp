#include "accounts/login/device_id_panel.h"

#include "accounts/account/account_data_manager.h"
#include "accounts/login/login_card.h"
#include "accounts/login/login_scene_manager.h"
#include "accounts/notices.h"
#include "content/storage/path_caller.h"
#include "engine/scenes/scene_names.h"
#include "frontend/stored_signin.h"

namespace orvale {

using namespace LoginCard;

void QD_DeviceIDPanel::OnCreate() {
    constexpr float kFieldWidth = 720;
    Node& node = GetNode();
    AddFrame(node, "自習モード");
    Column body(kBody);
    body.Next(120);
    AddInstruction(node, body.Next(48, 32), "表示名を入力してください");
    deviceId = AddInputField(node, "Device_InputField", {body.Next(kButtonHeight).centre, {kFieldWidth, kButtonHeight}},
                             "表示名");
    deviceId->SetText(StoredSignin::LoadDeviceName());
    deviceId->OnSubmit.Subscribe([this](const std::string&) { EnterFreeMode(); });

    body.SkipToLast(kButtonHeight);
    const Box row = body.Next(kButtonHeight);
    AddButton(node, "ReturnLoginButton", LeftOf(row, kButtonWidth), "戻る", ButtonKind::Normal, Icon::Left)
        .OnClick.Subscribe(Notices::ReloadLogin);
    AddButton(node, "EnterButton", RightOf(row, kButtonWidth), "決定", ButtonKind::Primary).OnClick.Subscribe([this] {
        EnterFreeMode();
    });
}

void QD_DeviceIDPanel::EnterFreeMode() const {
    if (deviceId->GetText().empty()) {
        Notices::Tell({"エラー", "表示名の入力がありません。\n入力してから、再度決定ボタンを押してください。", "確認"});
        return;
    }
    StoredSignin::SaveDeviceName(deviceId->GetText());
    LoginScene().LoginPanel->SetPersonNumber(kFreeModeNumber);

    Settings& settings = Settings::Get();
    const std::vector<PackDataInfo> packs = std::exchange(Accounts().AccountDataSelect->packDataList, {});
    const auto selfStudy = std::ranges::find_if(packs, &PackDataInfo::IsSelfStudy);
    if (selfStudy != packs.end()) settings.Pack = selfStudy->pack_name;
    settings.FreeMode = true;
    PathCaller::UpdatePath();
    Scenes().Load(SceneNames::kInput);
}

}  // namespace orvale

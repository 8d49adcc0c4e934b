#include "classroom/console/console_setup.h"

#include "classroom/network_utility.h"
#include "content/cloud/s3_connection.h"
#include "frontend/guide_texts.h"
#include "frontend/stored_signin.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {
namespace {

// Clear of the header above it.
constexpr Vec2 kFormOffset{0, -80};
// In the form's upper right corner, beside its brand.
constexpr Box kCancelBox{{240, 414}, {200, 56}};

}  // namespace

std::string ConsoleAccount() {
    std::string entered = StoredSignin::LoadLanId();
    return entered.empty() ? ClassroomSettings::Get().lanAccount : entered;
}

bool ConsoleSetup::HasKey() {
    return !S3Connection::Instance()->classroomKey.Empty();
}

void ConsoleSetup::OnCreate() {
    overlay = GetNode().AddChild("Setup");
    overlay->Stretch();
    overlay->Add<Image>().color = kBlack.WithAlpha(0.6f);
    overlay->Add<PanelShield>();

    Node& formNode = overlay->AddChild("SigninPanel");
    formNode.SetLocalPosition(Vec3(kFormOffset, 0));
    form = formNode.Add<SigninPanel>(SigninUse::Console);
    form->OnEntered.Subscribe(*this, [this] { StartRoutine(Enter(form->UserID(), form->Password())); });

    Button& back = AddButton(formNode, "CancelButton", kCancelBox, "キャンセル", ButtonKind::Normal, Icon::Close);
    back.label->style.size = Theme::kCaptionSize;
    back.OnClick.Subscribe(*this, [this] { Close(); });
    cancel = back.GetNode();

    if (HasKey()) return Close();
    Open();
}

void ConsoleSetup::Open() {
    form->SetUserID(ConsoleAccount());
    form->SetPassword("");
    overlay->SetActive(true);
    form->ShowSwitchSigninPanel(true, SigninTitle::kReady);
    cancel->SetActive(HasKey());
}

void ConsoleSetup::Close() {
    form->SetPassword("");
    overlay->SetActive(false);
}

Routine ConsoleSetup::Enter(std::string account, std::string password) {
    cancel->SetActive(false);
    StoredSignin::SaveLanAccount({account, password});
    co_await S3Connection::Instance()->DeriveClassroomKey(std::move(account), std::move(password));
    Close();
    controller->HostAgain();
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC

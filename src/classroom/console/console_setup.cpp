#include "classroom/console/console_setup.h"

#include "classroom/network_utility.h"
#include "content/cloud/s3_connection.h"
#include "frontend/guide_texts.h"
#include "frontend/stored_signin.h"
#include "platform/store/key_value_store.h"
#include "platform/store/protected_storage.h"
#include "runtime/core/log.h"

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
    form->WipePassword();
    overlay->SetActive(true);
    form->ShowSwitchSigninPanel(true, SigninTitle::kReady);
    cancel->SetActive(HasKey());
}

void ConsoleSetup::Close() {
    form->WipePassword();
    overlay->SetActive(false);
}

// Hosts under the key even when it cannot be stored, and then says so in the form, which the next start shows again.
Routine ConsoleSetup::Enter(std::string account, std::string password) {
    cancel->SetActive(false);
    const Result<> stored =
        StoredSignin::SaveLanAccount({account, password}, Service<KeyValueStore>(), Service<ProtectedStorage>());
    if (!stored) Log::Warning("The console's password was not stored: {}", stored.Failure().message);
    co_await S3Connection::Instance()->DeriveClassroomKey(std::move(account), std::move(password));
    Close();
    controller->HostAgain();
    if (stored) co_return;
    Open();
    form->ShowSwitchSigninPanel(true, SigninTitle::kNotStored);
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui/input_field.h"

namespace orvale {

// Whom the form serves. A trainee also names its device, and signs in; the console asks only for the account that
// its classroom proves, and takes what was entered itself.
enum class SigninUse { Trainee, Console };

// The sign-in form: an account, and the name by which the trainer knows this device.
class SigninPanel : public Component {
public:
    explicit SigninPanel(SigninUse use = SigninUse::Trainee) : use(use) {}

    const std::string& UserID() const { return userId->GetText(); }
    const std::string& Password() const { return password->GetText(); }
    // Also while the form is hidden. A trainee's form only.
    const std::string& DeviceID() const { return deviceId->GetText(); }
    void SetUserID(std::string_view value) { userId->SetText(value); }
    void SetPassword(std::string_view value) { password->SetText(value); }
    void SetDeviceID(std::string_view value) { deviceId->SetText(value); }
    // Empties the password field, overwriting what was typed.
    void WipePassword() { password->Wipe(); }

    // The title decides whether the fields and the button show, or a sign of waiting.
    void ShowSwitchSigninPanel(bool show, std::string_view title);
    // Does nothing without a device name; for the console, without an account and a password.
    void OnClickSigninButton();

    // For the console: the button's press with both fields filled, in place of a sign-in. The form then shows that it
    // waits, until its user shows it again.
    Event<> OnEntered;

private:
    void OnCreate() override;
    void OnShown() override;
    // Shows how far the check of the device's content has come, once it has taken a while.
    void OnStep() override;
    void BindControls(Button& signinButton);
    void SignInToCloud();
    void SignInOverLan();
    std::vector<InputField*> Fields() const;

    SigninUse use;
    Ref<Text> titleText;
    // Holds the fields and the button.
    Ref<Node> entry;
    Ref<Node> spinner;
    Ref<Text> progressText;
    Ref<InputField> userId;
    Ref<InputField> password;
    Ref<InputField> deviceId;
};

}  // namespace orvale

#pragma once

#include <string>
#include <string_view>

#include "runtime/ui/input_field.h"

namespace orvale {

// The sign-in form: an account, and the name by which the trainer knows this device.
class SigninPanel : public Component {
public:
    const std::string& UserID() const { return userId->GetText(); }
    const std::string& Password() const { return password->GetText(); }
    // Also while the form is hidden.
    const std::string& DeviceID() const { return deviceId->GetText(); }
    void SetUserID(std::string_view value) { userId->SetText(value); }
    void SetPassword(std::string_view value) { password->SetText(value); }
    void SetDeviceID(std::string_view value) { deviceId->SetText(value); }

    // The title decides whether the fields and the button show, or a sign of waiting.
    void ShowSwitchSigninPanel(bool show, std::string_view title);
    // Does nothing without a device name.
    void OnClickSigninButton();

private:
    void OnCreate() override;
    void OnShown() override;
    // Shows how far the check of the device's content has come, once it has taken a while.
    void OnStep() override;
    void BindControls(Button& signinButton);
    void SignInToCloud();
    void SignInOverLan();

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

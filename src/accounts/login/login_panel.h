#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui/controls.h"
#include "runtime/ui/text.h"

namespace orvale {

class QD_DeviceIDPanel;
class QD_NumberInputPanel;
class QD_PackChoicePanel;

// The first card of the login. It holds the other three, which it hides until their turn.
class QD_LoginPanel : public Component {
public:
    // Stays readable after the scene has gone, until the next login begins.
    static const std::string& PersonNumber();
    void SetPersonNumber(std::string number);

    const std::string& TitleText() const { return titleText->GetText(); }
    void SetTitleText(std::string_view text) { titleText->SetText(text); }
    // The person number can be asked for only once the account is signed in.
    void ShowSigningIn();
    void ShowSignedIn();

    // The card's own background and controls.
    void Show(bool show) { ownControls->SetActive(show); }
    void ButtonInteractable(bool flag);

    // Checks the month's limit, then offers the packs.
    void OnClickPersonNumberButton();
    // Only tells that there is no number yet: confirming one starts the course.
    static void OnClickLoginButton();
    static void OnClickQuitButton();

    void PackCheck() const;
    void CallPackChoicePanel() const;
    // Takes the place of this card and of the pack choice.
    void CallNumberInputPanel();
    void CallDeviceIDPanel() const;
    void LoginPanelPackPlayStart() const;

    // For gaze selection, which knows the other buttons by their fixed names.
    const std::vector<std::string>& GetPackChoicePanelButtonNames() const;

private:
    void OnCreate() override;
    void BuildOwnControls();
    template <class Panel>
    Panel& AddHidden(std::string name);
    Routine PersonNumberButtonClicked();

    Ref<Node> ownControls;
    Ref<Text> titleText;
    Ref<Text> instruction;
    Ref<Node> spinner;
    Ref<Text> personNumberDisplay;
    Ref<Button> personNumberButton;
    Ref<Button> loginButton;
    Ref<Button> quitButton;
    Ref<QD_PackChoicePanel> packChoicePanel;
    Ref<QD_NumberInputPanel> numberInputPanel;
    Ref<QD_DeviceIDPanel> deviceIdPanel;
    Routine monthCheck;
};

}  // namespace orvale

#pragma once

#include <string>
#include <string_view>

#include "runtime/ui/widgets.h"

namespace orvale {

// The keypad on which a trainee marks the letter and the digit of their person number.
class QD_NumberInputPanel : public Component {
public:
    void ShowFreeModeButton(bool isShow) { freemodeButton->GetNode().SetActive(isShow); }

private:
    void OnCreate() override;
    // A key for each character; the first starts marked. `active` follows the mark.
    void GenerateInputButtons(std::string name, Box box, std::string_view labels, Ref<Button>& active);
    void ChangeActiveButton(Button& clickedButton, Ref<Button>& active);
    std::string MarkedNumber() const;

    void OnClickOkButton();
    void OnClickFreemodeButton();
    Routine ShowUserCheckDialog(std::string number);
    void AskWhetherItIs(const std::string& number);
    // The course start: the day's limit, the way past content under construction, and the hand-off.
    Routine Test();

    Ref<Text> numberDisplay;
    Ref<Button> activeAlphabetButton;
    Ref<Button> activeNumberButton;
    Ref<Button> freemodeButton;
    Routine userCheck;
};

}  // namespace orvale

#pragma once

#include <string>

#include "runtime/ui/widgets.h"

namespace orvale {

// The keypad on which a trainee marks the letter and the digit of their person number.
class QD_NumberInputPanel : public Component {
public:
    void InputPanelSetActive(bool flg) { GetNode().SetActive(flg); }
    // Also makes the login panel's buttons usable again.
    void CloseNumberInputPanel();
    void ShowFreeModeButton(bool isShow) { freemodeButton->GetNode().SetActive(isShow); }

    void OnClickNumberInputButton(Button* clickedButton);
    void OnClickOkButton();
    void OnClickFreemodeButton();
    static void OnClickQuitButton();

private:
    void OnCreate() override;
    void ButtonEventSet();
    // The first key of each grid starts marked.
    void GenerateInputButtons();
    // In the grid's next free cell.
    void InstantiateButton(const std::string& buttonText, Node& parent);
    void ChangeActiveButton(Button& clickedButton);
    static void ResetButtonColor(const Node& buttonPanel);
    std::string MarkedNumber() const;

    Routine ShowUserCheckDialog();
    void AskWhetherItIs(const std::string& number);
    // The course start: the day's limit, the way past content under construction, and the hand-off.
    Routine Test();

    Ref<Node> alphabetPanel;
    Ref<Node> numberPanel;
    Ref<Text> numberDisplay;
    Ref<Button> activeAlphabetButton;
    Ref<Button> activeNumberButton;
    Ref<Button> okButton;
    Ref<Button> quitButton;
    Ref<Button> freemodeButton;
    Routine userCheck;
};

}  // namespace orvale

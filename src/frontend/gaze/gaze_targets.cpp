/*
 * Sorts nodes into canvases, text fields and buttons by comparing their names with fixed lists.
 * HeadInput asks these questions both before it starts a dwell and when it clicks, so renaming a
 * node in a scene changes what a gaze can do with it. The comparison is exact and minds upper and
 * lower case.
 */
#include "frontend/gaze/gaze_targets.h"

#include <algorithm>
#include <initializer_list>

namespace orvale::GazeTargets {
namespace {

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

// The stem and one character of the range.
bool IsInSeries(std::string_view name, std::string_view stem, char first, char last) {
    // Exactly one character may follow the stem: with '1' to '9', "Button_7" matches, while
    // "Button_0" and "Button_12" do not.
    return name.size() == stem.size() + 1 && name.starts_with(stem) && name.back() >= first && name.back() <= last;
}

bool IsKey(std::string_view name) {
    return IsInSeries(name, "Button_", '1', '9') || IsInSeries(name, "Button_", 'A', 'Z') || name == "EnterButton";
}

bool IsAccountButton(std::string_view name) {
    return IsOneOf(name, {"SigninButton", "ChangeSigninAccount", "ReturnLoginButton", "ReturnQDLogin",
                          "PersonNumber_Button", "OkButton", "QuitButton", "FreemodeButton"});
}

bool IsListButton(std::string_view name) {
    // A seventh scenario button would need the range widened here before a gaze could click it.
    return IsInSeries(name, "Scenario_", '1', '6') ||
           IsOneOf(name, {"GroupTraining", "LeaveGroupTraining", "SettingButton", "AppExit", "BackButton"});
}

bool IsSettingsButton(std::string_view name) {
    return IsOneOf(name, {"PreDLStart", "PreDLDelete", "PreDLPlayMode", "AutoPlayMode", "NormalPlayMode", "LowPlayMode",
                          "StorageSelect", "Storage", "PlusVolume", "MinusVolume", "MaxVolume", "MinVolume"});
}

bool IsAnswerButton(std::string_view name) {
    return IsOneOf(name, {"Collider_Agree", "Collider_Disagree", "Collider_BigAgree", "Collider_BigDisagree",
                          "Collider_Hand", "Collider_BigHand", "Collider_MicOn", "Collider_MicOff"});
}

}  // namespace

bool IsCanvas(std::string_view name) {
    // The names must match to the letter, including the space before "_const" and the "(Clone)"
    // endings.
    return IsOneOf(name, {"Pre_Input_Canvas _const", "PopWindow(Clone)", "Dialog(Clone)", "Canvas"});
}

bool IsDialogButton(std::string_view name) {
    return IsOneOf(name, {"LeftButton", "RightButton", "CenterButton", "PagePlus", "PageMinus", "CloseButton"});
}

bool IsTextField(std::string_view name) {
    return IsOneOf(name, {"AccountID_InputField", "Password_InputField", "Device_InputField"});
}

bool IsButton(std::string_view name) {
    // Dialog buttons belong here too: HeadInput admits them through IsDialogButton but clicks them
    // through IsButton, so without this entry their gauge would run out with no click.
    return IsKey(name) || IsAccountButton(name) || IsListButton(name) || IsSettingsButton(name) ||
           IsDialogButton(name) || IsAnswerButton(name);
}

}  // namespace orvale::GazeTargets

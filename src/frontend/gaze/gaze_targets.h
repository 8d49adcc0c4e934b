#pragma once

#include <string_view>

// What a gaze does with a node, by the node's name.
namespace orvale::GazeTargets {

inline constexpr std::string_view kDebugTarget = "DebugModeTarget";

// Never becomes a target.
bool IsCanvas(std::string_view name);
// May be chosen while a dialog is open.
bool IsDialogButton(std::string_view name);
bool IsTextField(std::string_view name);
bool IsButton(std::string_view name);

}  // namespace orvale::GazeTargets

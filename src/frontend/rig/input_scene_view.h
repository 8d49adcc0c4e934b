#pragma once

// What the rigs need to know of the input scene. In any other scene, no panel is shown.
namespace orvale {

bool SigninPanelShown();
bool ListOrWaitingPanelShown();

}  // namespace orvale

#pragma once

// The trainee's four choices of where movies come from.
namespace orvale::PlayModeManager {

// The play mode follows the network's quality from now on; it does not change here.
void ChangeAutoPlayMode();
// Each also switches the automatic choice off.
void ChangeNormalPlayMode();
void ChangeLowPlayMode();
void ChangePreDLMode();

}  // namespace orvale::PlayModeManager

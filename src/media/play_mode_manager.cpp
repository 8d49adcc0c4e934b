/*
 * Stores the trainee's choice in the settings and tells the network side whether the mode is to
 * follow it.
 */
#include "media/play_mode_manager.h"

#include "engine/settings/settings.h"
#include "media/neighbours.h"

namespace orvale::PlayModeManager {
namespace {

// The automatic choice is switched off in both places before the mode is written, so the chosen
// mode stands.
void Fix(Constants::QualityMode mode) {
    Settings::Get().AutoChangePlayMode = false;
    neighbours::SetPlayModeAutomatic(false);
    Settings::Get().PlayMode = mode;
}

}  // namespace

void ChangeAutoPlayMode() {
    Settings::Get().AutoChangePlayMode = true;
    neighbours::SetPlayModeAutomatic(true);
}

void ChangeNormalPlayMode() {
    Fix(Constants::QualityMode::Normal);
}

void ChangeLowPlayMode() {
    Fix(Constants::QualityMode::Low);
}

void ChangePreDLMode() {
    Fix(Constants::QualityMode::Download);
}

}  // namespace orvale::PlayModeManager

#pragma once

#include "runtime/scene/singleton.h"

namespace orvale {

// Holds the debug flag for the whole run. The debug keyword in the sign-in form's account field toggles it, once for
// each visit of the form.
class DebugModeManager : public Singleton<DebugModeManager> {
public:
    void onClick() { onDebugMode = !onDebugMode; }
    void DebugModeTriggerOn() { onDebugMode = true; }
    void DebugModeTriggerOff() { onDebugMode = false; }

    bool onDebugMode = false;

private:
    void OnCreate() override { GetNode().KeepAcrossScenes(); }
    void OnStep() override;

    // The keyword is armed.
    bool switchFlg = true;
};

}  // namespace orvale

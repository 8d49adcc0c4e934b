#pragma once

#include "runtime/scene/component.h"

namespace orvale {

// Starts the input scene: clears away the last scenario and shows the panel of the training mode. In Self mode it
// offers to join the group; before a sign-in it signs in with what the device remembers.
class InputSceneInitialize : public Component {
public:
    // Hands the stored values to the form and the cloud client. True when a device name is among them.
    static bool CheckPermitAutoSignin();
    // With the account that the cloud client holds or, on the LAN, the form's.
    static Routine AutoSignin();
    // Sets Settings' `NetAccess`. Any answer counts, whatever its status.
    static Routine Check();
    // Does nothing while no dialog is open.
    static void CallDialogClose();

private:
    void OnCreate() override;
    void OnStart() override;

    static void ScenarioResourceInitialize();
    static Routine ConnectStartGroupMode();
};

}  // namespace orvale

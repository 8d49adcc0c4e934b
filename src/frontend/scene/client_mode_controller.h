#pragma once

#include <string_view>

#include "runtime/scene/singleton.h"

namespace orvale {

// Switches the training mode together with the input scene's panel; outside that scene, only the mode. It also holds
// the state of the offer to join the group.
class ClientModeController : public Singleton<ClientModeController> {
public:
    void ChangeSelfMode(std::string_view title, std::string_view text);
    void ChangeGroupMode(std::string_view title, std::string_view text);
    void ChangeBeforeMode(bool show, std::string_view title);

    void ChangeSelfMode_MessageSelect();
    // Says for three seconds that the room could not be joined.
    void ChangeSelfMode_MessageFailure();
    void ChangeGroupMode_MessageWait();

    // The offer may be made at the next start of the input scene in Self mode.
    bool showGroupModeJoinDialog = true;
    // The trainee has declined it.
    bool noSelectGroupModeJoinDialog = false;

private:
    void OnCreate() override { GetNode().KeepAcrossScenes(); }
    void OnStart() override;
    static Routine MessageChange();
};

}  // namespace orvale

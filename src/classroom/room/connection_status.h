#pragma once

#include <string>

#include "runtime/scene/singleton.h"
#include "runtime/ui/text.h"

namespace orvale::inline Brookvane::inline Network {

// One line about the connection, low in the trainee's view. It shows for three seconds after each change, and never on
// the controller.
class ConnectionStatus : public Singleton<ConnectionStatus> {
public:
    enum Kind { CONNECTED, DISCONNECTED, TRY_CONNECT, FAILURE_CONNECT };

    void SetStatus(Kind kind);
    // Whether or not it is on view.
    const std::string& GetText() const { return connectionStatus->GetText(); }
    // Shows the line for the next three seconds.
    void SetActive();
    // Hides it three seconds from now.
    void WaitCall();

private:
    void OnCreate() override;
    void OnLateStep() override;
    void BuildPanel();
    void OnSceneLoaded();
    Routine Wait();

    Ref<Node> panel;
    Ref<Text> connectionStatus;
    Routine hiding;
};

}  // namespace orvale::inline Brookvane::inline Network

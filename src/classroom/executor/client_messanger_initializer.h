#pragma once

#include "classroom/executor/client_messanger_function.h"

namespace orvale::inline Brookvane::inline Network {

// Installs the executor's operations as the messages' actions and as the room's hooks. All of them last for the run.
class ClientMessangerInitializer : public Component {
public:
    explicit ClientMessangerInitializer(ClientMessangerFunction& executor) : executor(executor) {}

private:
    void OnCreate() override;
    void InstallActions();

    ClientMessangerFunction& executor;
};

}  // namespace orvale::inline Brookvane::inline Network

#pragma once

#include "runtime/scene/singleton.h"

namespace orvale {

// Hands out the scene's classroom objects.
class ClientControllerRef : public Singleton<ClientControllerRef> {
public:
    // The executor of the trainer's commands, whose class belongs to the classroom.
    Component* ClientMessangerFunction() const { return clientMessageFunction.Get(); }
    Ref<Component> clientMessageFunction;
    // What is switched on once the trainee may meet a trainer.
    Ref<Node> vrCommon;
};

}  // namespace orvale

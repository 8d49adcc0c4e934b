#pragma once

#include "runtime/scene/singleton.h"

namespace orvale {

// Stands above a scene's two rigs, of which one is active.
class SaveCamera : public Singleton<SaveCamera> {
public:
    // The node that carries the active rig's camera; none when neither rig is active.
    Node* GetHeadObject() const {
        if (deze && deze->Active()) return head.Get();
        return tablet && tablet->Active() ? tablet.Get() : nullptr;
    }

    static bool HeadsetRigActive() {
        const SaveCamera* rigs = Instance();
        return rigs && rigs->deze && rigs->deze->Active();
    }

    Ref<Node> tablet;
    // The headset rig, and its head.
    Ref<Node> deze;
    Ref<Node> head;
};

}  // namespace orvale

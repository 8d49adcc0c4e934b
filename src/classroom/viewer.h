#pragma once

#include "runtime/graphics/camera.h"
#include "runtime/scene/world.h"

namespace orvale::inline Brookvane::inline Network {

// What the classroom's notices float in front of: the head, else the main camera, else none.
inline Node* FindViewer() {
    if (Node* head = Scenes().Find("Head")) return head;
    Camera* camera = Camera::Main();
    return camera ? &camera->GetNode() : nullptr;
}

inline void MoveToViewer(Node& node, const Node& viewer) {
    node.SetPosition(viewer.Position());
    node.SetRotation(viewer.Rotation());
}

}  // namespace orvale::inline Brookvane::inline Network

/*
 * Clones a node by running its template on a new node, instead of copying components.
 */
#include "engine/extensions/scene_object_utility.h"

namespace orvale::inline AppExtensions::SceneObjectUtility {

Node& Clone(const Node& original, const std::function<void(Node&)>& build) {
    Node& copy = original.Parent() ? original.Parent()->AddChild(original.Name()) : Node::Create(original.Name());
    build(copy);
    // Placed after the build, so the original's placement replaces any that the template sets.
    copy.SetLocalPosition(original.LocalPosition());
    copy.SetLocalRotation(original.LocalRotation());
    copy.SetLocalScale(original.LocalScale());
    return copy;
}

}  // namespace orvale::inline AppExtensions::SceneObjectUtility

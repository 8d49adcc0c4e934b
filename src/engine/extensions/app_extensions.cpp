#include "engine/extensions/app_extensions.h"

#include "platform/device/type_name.h"
#include "runtime/core/log.h"

namespace orvale::inline AppExtensions {

void LogMissingInstance(const std::type_info& type) {
    Log::Error("An instance of {} is needed in the scene, but there is none.", TypeName(type));
}

Node& SceneObjectUtility::Clone(const Node& original, const std::function<void(Node&)>& build) {
    Node& copy = original.Parent() ? original.Parent()->AddChild(original.Name()) : Node::Create(original.Name());
    build(copy);
    copy.SetLocalPosition(original.LocalPosition());
    copy.SetLocalRotation(original.LocalRotation());
    copy.SetLocalScale(original.LocalScale());
    return copy;
}

}  // namespace orvale::inline AppExtensions

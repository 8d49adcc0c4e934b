#include "engine/extensions/app_extensions.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "runtime/core/log.h"

namespace orvale::inline AppExtensions {

void LogMissingInstance(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    Log::Error("An instance of {} is needed in the scene, but there is none.", name ? name.get() : type.name());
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

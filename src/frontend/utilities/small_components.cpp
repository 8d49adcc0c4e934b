/*
 * Holds the behaviour of several independent components, run by their own create, start and step
 * calls or by an outside caller. One set of names is shared by all OnlyObject components; the
 * others share nothing among themselves.
 */
#include "frontend/utilities/small_components.h"

#include <set>

#include "platform/device/device.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

struct KeptNames {
    std::set<std::string> objects;
};

}  // namespace

void OnlyObject::OnCreate() {
    Node& node = GetNode();
    // ScenarioCreateObject fails before the insert, so it is never recorded and its node is always
    // destroyed.
    const bool kept = node.Name() != "ScenarioCreateObject" && State<KeptNames>().objects.insert(node.Name()).second;
    kept ? node.KeepAcrossScenes() : node.Destroy();
}

void MoveCylinder::Reset() {
    GetNode().SetLocalPosition(startingPosition);
    GetNode().SetRotation(startingRotation);
}

// Must run before Reset, which would otherwise put the node at zero with no rotation.
void MoveCylinder::OnStart() {
    startingPosition = GetNode().LocalPosition();
    startingRotation = GetNode().Rotation();
}

void LoadingRatation::OnStep() {
    constexpr float kDegreesPerFrame = -4;
    // At four degrees a frame a turn takes 90 frames, so the speed follows the frame rate.
    GetNode().SetLocalRotation(glm::normalize(GetNode().LocalRotation() * FromEuler({0, 0, kDegreesPerFrame})));
}

void QuitGame::OnStep() {
    if (State<Input>().keys[Key::Escape].pressed) World::Current().RequestQuit();
}

void Resetbutton::DemoResetTracking() {
    if (Device* device = World::Current().Find<Device>()) device->Recentre();
}

void EventSystemsCaller::EventCall(const std::vector<std::string>& data) {
    Log::Debug("EventSystemsによるイベントが通知された");
    if (!data.empty() && (data[0] == "one" || data[0] == "two")) Log::Debug("{0} : {0}に分岐", data[0]);
}

void EventSystemsCaller::OnStart() {
    Log::Debug("テスト！");
    for (Component* component : GetNode().FindAll<Component>()) {
        auto* handler = dynamic_cast<IEventCaller*>(component);
        if (handler && &component->GetNode() == &GetNode()) handler->EventCall({"two"});
    }
}

}  // namespace orvale

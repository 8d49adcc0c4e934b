#include "app/scenes/rig.h"

#include "runtime/input/input.h"
#include "runtime/ui/pointer.h"

namespace orvale {
namespace {

class HeadTracker : public Component {
protected:
    void OnCreate() override { OnStep(); }
    void OnStep() override {
        const Input& input = State<Input>();
        const Pose pose = input.head.value_or(Pose{.rotation = input.gyroscope.value_or(kNoRotation)});
        GetNode().SetLocalPosition(pose.position);
        GetNode().SetLocalRotation(pose.rotation);
    }
};

}  // namespace

Camera& AddRig() {
    Node& head = Node::Create("Rig").AddChild("Main Camera");
    head.Add<HeadTracker>();
    head.Add<MousePointer>();
    return head.Add<Camera>();
}

}  // namespace orvale

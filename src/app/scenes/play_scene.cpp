/*
 * Builds the scene in which a scenario plays, around the head node of the camera that AddRig
 * returns. What belongs to the view goes on or under that head: the canvas camera, the centre
 * anchor, the gaze pointer and, if configured, the diagnostics. The controllers, the daylight and
 * the PlayScene component get nodes of their own. The headset node is added only together with the
 * gaze pointer that it governs.
 */
#include "app/scenes/diagnostics.h"
#include "app/scenes/rig.h"
#include "app/scenes/scenes.h"
#include "classroom/messages/scenario_messages.h"
#include "engine/headset/hmd_observer.h"
#include "engine/headset/play_level.h"
#include "engine/input/controller_handlers.h"
#include "engine/input/controller_pointer.h"
#include "engine/input/gaze_pointer.h"
#include "engine/models/daylight.h"
#include "engine/scenes/scene_frame.h"
#include "engine/ui/canvas_placement.h"
#include "engine/ui/layout_helpers.h"
#include "frontend/debug/debug_panel.h"
#include "frontend/headset/ray_visualizer.h"
#include "frontend/utilities/change_active_object.h"
#include "runtime/ui/theme.h"

namespace orvale {

namespace {

// A headset that lies on a desk must not answer the question that it happens to face.
void AddHeadset(GazePointer& gaze) {
    Node& node = Node::Create("Headset");
    node.Add<OculusHMDObserver>();
    node.Add<HMDMountActiveComponent>().targets = {gaze};
    node.Add<OculusPlayLevel>();
}

// At a desk the view stays wherever it was dragged, which says nothing of what the trainee is looking at.
bool ViewFollowsTrainee() {
    // Read once, while the scene is built: a sensor that appears later brings no gaze pointer
    // until the scene is built again.
    const Input& input = State<Input>();
    return input.head || input.gyroscope;
}

void AddEyeRayForDebugMode() {
    Node& ray = Node::Create("EyeRay");
    // Starts inactive. The switch sits on a node of its own, outside the inactive one, so that it
    // can wake the ray.
    ray.SetActive(false);
    ray.Add<LineRenderer>(Theme::kDanger);
    ray.Add<RayVisualizer>();
    auto& waker = Node::Create("EyeRaySwitch").Add<ChangeActiveObject>();
    waker.debugModeManager = DebugModeManager::Instance();
    waker.wakeUpObject = ray;
}

void AddControllers() {
    Node& node = Node::Create("Controller");
    node.Add<HandControllerPointer>();
    node.Add<MouseControllerPointer>();
    node.Add<ControllerPointer>();
    node.Add<OculusController>();
    node.Add<KeyboardController>();
}

}  // namespace

void BuildPlayScene() {
    Node& head = AddRig().GetNode();
    head.Add<CanvasCamera>();
    head.Add<CenterAnchor>();
    if (ViewFollowsTrainee()) AddHeadset(head.Add<GazePointer>());
    AddControllers();
    Node::Create("Daylight").Add<Daylight>();
    if (Service<Configuration>().diagnostics) AddDiagnostics(head);
    Node::Create("PlayScene").Add<PlayScene>();
    Node::Create("Jump").Add<JumpBehaviour>();
    AddDebugPanel();
    AddEyeRayForDebugMode();
}

}  // namespace orvale

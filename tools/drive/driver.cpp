/*
 * Acts as a person at the off-screen device: waits for things to appear, turns the head, and works
 * the mouse, the trigger or the gaze. WaitUntil is the loop underneath, running frames until a
 * condition holds. Choose uses it to look for targets afresh each round and passes them to
 * TryChoose, which picks the means. Input goes to the device and is seen by the application as
 * frames run, so the order of sends and RunFrame calls matters. The members presses and
 * avoidsDwell carry state from one call to the next.
 */
#include "tools/drive/driver.h"

#include <algorithm>
#include <charconv>

#include "engine/input/gaze_pointer.h"
#include "engine/ui/ui_collider.h"
#include "frontend/rig/camera_mode.h"
#include "frontend/tablet/touch_input.h"
#include "platform/image/image_codec.h"
#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "runtime/ui/input_field.h"
#include "tools/drive/shown_texts.h"

namespace orvale {
namespace {

using RealClock = std::chrono::steady_clock;

// A curtain or a closing dialog may be in the way for a moment.
constexpr Driver::Limit kPatienceWhenCovered{6};

Error HitsSomethingElse(const Collider* hit) {
    return hit ? Fail("the ray hits \"{}\"", hit->GetNode().Name()) : Fail("the ray hits nothing");
}

bool InHeadset() {
    return State<Input>().head.has_value();
}

// A dwell takes a hundred frames on a control, and a few seconds on a hit area.
constexpr std::uint64_t kMostDwellFrames = 120;
constexpr double kMostDwellSeconds = 10;
// Where a hand holds a controller.
constexpr Vec3 kHand{0.15f, -0.25f, 0.1f};

// Notices the next click on a control or a hit area.
class ClickWatch : public Object {
public:
    explicit ClickWatch(const Node& node) {
        // The wrapped action below stays on the hit area after this watch has gone, so the
        // function holds a Ref and tests it before writing.
        const auto note = [watch = Ref(this)] {
            if (watch) watch->clicked = true;
        };
        if (Control* control = node.Get<Control>()) control->OnClick.Subscribe(*this, note);
        if (UICollider* area = node.Get<UICollider>(); area && area->OnClickedAction) {
            // The earlier action is captured and still runs, so watching does not change what the
            // click does.
            area->OnClickedAction = [note, action = area->OnClickedAction] {
                note();
                action();
            };
        }
    }

    bool clicked = false;
};

InputField* FindField(const std::string& name) {
    for (InputField* field : Scenes().FindAll<InputField>()) {
        // A field also goes by the name of its row.
        const Node& node = field->GetNode();
        const bool named = node.Name() == name || (node.Parent() && node.Parent()->Name() == name);
        if (named && field->Shown() && field->Interactable()) return field;
    }
    return nullptr;
}

// Within some eight degrees of the middle, and with room for a movie's compression.
bool ShowsNearMiddle(const Bitmap& view, std::uint32_t rgb) {
    constexpr int kTolerance = 24;
    // The casts keep the low byte of each shift, so 0xFF8000 becomes 255, 128, 0.
    const auto wanted = std::to_array<int>({std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)});
    const auto close = [](int a, int b) { return std::abs(a - b) <= kTolerance; };
    // A view 90 high gives a reach of 11, so rows 34 to 55 are searched, and as many columns
    // around the middle. A single pixel that is close in all three channels is enough.
    const int reach = view.height / 8;
    for (int y = view.height / 2 - reach; y < view.height / 2 + reach; ++y) {
        for (int x = view.width / 2 - reach; x < view.width / 2 + reach; ++x) {
            if (std::equal(wanted.begin(), wanted.end(), view.At(x, y), close)) return true;
        }
    }
    return false;
}

}  // namespace

Driver::Driver(World& world, std::function<bool()> betweenFrames)
    : world(world), betweenFrames(std::move(betweenFrames)) {
    // A person looks up again when the scene changes.
    world.GetScenes().OnLoaded.Subscribe(GetDevice(), [&device = GetDevice()](const std::string&, LoadMode mode) {
        if (mode == LoadMode::Single) device.SetAttitude(kNoRotation);
    });
}

World& Driver::GetWorld() {
    world.MakeCurrent();
    return world;
}

// The cast to a reference throws std::bad_cast when the world's device is of another kind, so a
// driver needs a world on an off-screen device.
OffScreenDevice& Driver::GetDevice() {
    return dynamic_cast<OffScreenDevice&>(*GetWorld().Find<Device>());
}

bool Driver::RunFrame() {
    // The quit test comes first, so no time is spent pacing a frame that will not run.
    if (GetWorld().QuitRequested() || !betweenFrames()) return false;
    world.RunFrame();
    if (avoidsDwell) GlanceOffItem();
    return true;
}

// The gaze clicks an item that it rests on again and again, and would answer the next question as well.
void Driver::GlanceOffItem() {
    constexpr float kDegrees = 1.5f;
    const Camera* camera = Camera::Main();
    const GazePointer* gaze = camera ? camera->GetNode().Get<GazePointer>() : nullptr;
    // A negative pitch looks up. The turn is small, but it is repeated after each frame in which
    // the gaze still makes progress, so the head climbs until it is off the item.
    if (gaze && gaze->Progress() > 0) GetDevice().SetAttitude(GetDevice().Attitude() * FromEuler({-kDegrees, 0, 0}));
}

// The condition is tested before the clock and before any frame, so something already true
// succeeds at once, even with a limit of zero. A condition may run frames itself, as the one in
// Choose does; that time counts too, and the limit is checked only between rounds.
Result<> Driver::WaitUntil(std::string_view what, const std::function<bool()>& condition, Limit limit) {
    const auto start = RealClock::now();
    for (world.MakeCurrent(); !condition();) {
        if (RealClock::now() - start > limit) return Fail("{} did not come within {} s", what, limit.count());
        if (!RunFrame()) return Fail("the application ended before {} came", what);
    }
    return {};
}

Result<> Driver::WaitScene(const std::string& name, Limit limit) {
    const auto active = [&] { return Scenes().ActiveName() == name; };
    const Result<> waited = WaitUntil(fmt::format("the scene \"{}\"", name), active, limit);
    if (!waited) return Fail("{}; it is \"{}\"", waited.Failure().message, Scenes().ActiveName());
    // A scene shows its panels as it starts, in the frame after its load.
    RunFrame();
    return {};
}

Result<> Driver::WaitText(const std::string& piece, Limit limit) {
    const auto holdsPiece = [&](const Text* text) {
        // A piece of a spelling is enough here, whereas FindClickTargets wants the whole of one,
        // apart from blanks around it.
        return std::ranges::any_of(Spellings(*text), [&](const std::string& each) { return Contains(each, piece); });
    };
    return WaitUntil(
        fmt::format("the text \"{}\"", piece), [&] { return std::ranges::any_of(ShownTextComponents(), holdsPiece); },
        limit);
}

Result<> Driver::WaitColor(const std::string& hex, Limit limit) {
    constexpr PixelSize kGlimpse{160, 90};
    std::uint32_t wanted = 0;
    // from_chars stops at the first character that is no hex digit, so its end must be the sixth
    // place: "12G456" stops after two and is refused.
    if (hex.size() != 6 || std::from_chars(hex.data(), hex.data() + 6, wanted, 16).ptr != hex.data() + 6)
        return Fail("{} is not a colour", hex);
    const auto seen = [&] { return ShowsNearMiddle(Service<Renderer>().Screenshot(kGlimpse), wanted); };
    return WaitUntil(fmt::format("the colour {}", hex), seen, limit);
}

Result<> Driver::Click(const std::string& target, Limit limit) {
    return Choose(target, Means::Pointer, limit);
}

Result<> Driver::DoubleClick(const std::string& target, Limit limit) {
    // The count is needed only in ClickWithMouse, at the end of the chain, so it travels as a
    // member. It must go back to 1 whatever the outcome, or later clicks would be double.
    presses = 2;
    Result<> clicked = Choose(target, Means::Pointer, limit);
    presses = 1;
    return clicked;
}

Result<> Driver::ClickAlong(const std::string& target, float fraction, Limit limit) {
    return Choose(target, Means::Pointer, limit, fraction);
}

Result<> Driver::Gaze(const std::string& target, Limit limit) {
    world.MakeCurrent();
    if (!InHeadset() && !CameraMode::GoggleMode()) return Fail("only a headset or goggles have a gaze");
    return Choose(target, Means::Dwell, limit);
}

// Two time limits apply: `limit` covers the whole wait, and kPatienceWhenCovered covers the
// attempts since candidates were first there. Candidates are not kept between rounds, because the
// frames in between may move, hide or destroy them.
Result<> Driver::Choose(const std::string& target, Means means, Limit limit, std::optional<float> fraction) {
    Result<> clicked;
    std::optional<RealClock::time_point> firstAttempt;
    const auto settled = [&] {
        AwaitRig();
        std::vector<ClickTarget> candidates = FindClickTargets(target);
        for (ClickTarget& each : candidates) {
            // Maps 0 to 1 onto minus to plus half the width: with a half width of 2, a fraction of
            // 0.75 moves the aim by 0.5 * 2 = 1 to the right.
            if (fraction) each.localPoint.x += (2 * *fraction - 1) * each.collider->LocalVolume().halfSize.x;
        }
        if (candidates.empty()) {
            // A target that vanishes and returns gets its full patience again.
            firstAttempt.reset();
            return false;
        }
        if (!firstAttempt) firstAttempt = RealClock::now();
        clicked = TryChoose(candidates, means);
        // Running out of patience also ends the wait as if it had succeeded; the failure itself is
        // in `clicked`.
        return clicked || RealClock::now() - *firstAttempt > kPatienceWhenCovered;
    };
    const Result<> waited = WaitUntil(fmt::format("a control \"{}\"", target), settled, limit);
    // Once there was an attempt, its outcome says more than a timeout, for instance which node is
    // in the way.
    return firstAttempt ? clicked : waited;
}

Result<> Driver::TryChoose(const std::vector<ClickTarget>& candidates, Means means) {
    const auto uncovered = [](const ClickTarget& each) { return each.collider == each.FirstInTheWay(); };
    const auto target = std::ranges::find_if(candidates, uncovered);
    // The list must not be empty, which Choose sees to. The failure names what covers the first
    // candidate, the likeliest one.
    if (target == candidates.end()) return HitsSomethingElse(candidates.front().FirstInTheWay());

    // Targets on a screen canvas take the mouse whatever the means, even when a gaze was asked
    // for.
    if (target->OnScreenCanvas()) return ClickWithMouse(*target);
    const bool dwells = means == Means::Dwell || CameraMode::GoggleMode();
    // While this is set, RunFrame would turn the head off the very item that a dwell has to rest
    // on. It is set afterwards so that the gaze does not click the item again.
    avoidsDwell = false;
    Result<> outcome = dwells ? Dwell(*target) : InHeadset() ? ClickWithTrigger(*target) : ClickWithMouse(*target);
    avoidsDwell = true;
    return outcome;
}

Result<> Driver::ClickWithMouse(const ClickTarget& target) {
    TurnTo(target);
    // Turning runs frames in which the collider may be destroyed, so the reference is tested
    // before Pixel uses it.
    const std::optional<Vec2> pixel = target.collider ? target.Pixel() : std::nullopt;
    if (!pixel) return Fail("it cannot be brought into view");
    MoveMouse(pixel);
    // The mouse move ran a frame as well. The button is pressed only if the target is still what
    // lies under the pixel.
    const Collider* hit = ColliderAtPixel(*pixel);
    Result<> outcome = hit && target.collider == hit ? Result<>() : HitsSomethingElse(hit);
    for (int press = 0; outcome && press < presses; ++press) {
        SetMouseButton(true);
        SetMouseButton(false);
    }
    // The mouse leaves after a failure too, so that it does not go on hovering there.
    MoveMouse(std::nullopt);
    return outcome;
}

Result<> Driver::ClickWithTrigger(const ClickTarget& target) {
    TurnTo(target);
    if (!target.collider) return Fail("it has gone");
    const ClickWatch watch(target.collider->GetNode());
    // TryChoose looked along a ray from the camera, but this one starts at the hand and may meet
    // something else. Only the watch can tell whether the click arrived.
    const Pose aim{kHand, LookRotation(target.Point() - kHand)};
    const bool wasConnected = State<Input>().MainController().connected;
    // Two frames aim with the trigger up, the third presses it and the fourth lets it go.
    for (const bool down : {false, false, true, false}) {
        GetDevice().Send([aim, down](Input& input) {
            input.MainController().connected = true;
            input.MainController().aim = aim;
            input.MainController().buttons[ControllerButton::Trigger].Set(down);
        });
        RunFrame();
    }
    // Puts back the earlier state, so a click does not leave a controller connected that the
    // script had put away.
    GetDevice().Send([wasConnected](Input& input) { input.MainController().connected = wasConnected; });
    return watch.clicked ? Result<>() : Fail("the ray did not click it");
}

Result<> Driver::Dwell(const ClickTarget& target) {
    // A gaze that has chosen a control must leave it before it can choose it again.
    LookAtTheFloor();
    if (!target.collider) return Fail("it has gone");
    // The watch starts only after the look at the floor, so a click from the gaze's earlier place
    // does not count.
    const ClickWatch watch(target.collider->GetNode());
    TurnTo(target);
    const FrameTime start = Time();
    const auto overdue = [&] {
        // Both bounds must be passed. With a fast clock ten seconds may go by in few frames, and
        // with a slow one 120 frames may take less than ten seconds.
        return Time().frame > start.frame + kMostDwellFrames && Time().now > start.now + kMostDwellSeconds;
    };
    while (!watch.clicked && target.collider && !overdue() && RunFrame()) continue;
    return watch.clicked ? Result<>() : Fail("the gaze did not click it");
}

Result<> Driver::SetController(Controller state) {
    GetDevice().Send([state](Input& input) {
        input.MainController().connected = state == Controller::Connected;
        input.MainController().aim = {.position = kHand};
    });
    return RunFrame() && RunFrame() ? Result<>() : Fail("the application has ended");
}

// The tablet rig takes up its mode, and recentres, a few frames into a scene.
void Driver::AwaitRig() {
    const auto starting = [] {
        const TouchInput* touch = TouchInput::Active();
        return touch && !touch->Ready();
    };
    // Returns at once without a touch rig. There is no time limit here; only a rig that is ready
    // or the end of the frames stops the loop.
    for (world.MakeCurrent(); starting() && RunFrame();) continue;
}

// A tablet is turned by its gyroscope, so it is put into that mode. A rig adds a turn of its own to the attitude.
void Driver::Face(Quat rotation) {
    AwaitRig();
    const Camera* camera = Camera::Main();
    // The difference between attitude and camera is what the rig adds. With an attitude of yaw 10
    // and a camera at yaw 30, north is -20, so facing yaw 90 takes an attitude of 70.
    Quat north = camera ? GetDevice().Attitude() * glm::inverse(camera->GetNode().Rotation()) : kNoRotation;
    if (InHeadset()) north = kNoRotation;
    if (TouchInput* touch = TouchInput::Active(); touch && !CameraMode::GoggleMode()) {
        if (!CameraMode::GyroMode()) touch->ClickCameraOperation();
        north = touch->init;
    }
    GetDevice().SetAttitude(glm::normalize(north * rotation));
    RunFrame();
    RunFrame();
}

void Driver::TurnTo(const ClickTarget& target) {
    // Whatever hangs on the screen or below the camera moves along with the head, so turning would
    // not bring it any nearer.
    if (target.OnScreenCanvas() || target.collider->GetNode().IsWithin(Camera::Main()->GetNode())) return;
    Face(LookRotation(target.Point() - Camera::Main()->GetNode().Position()));
}

void Driver::LookAtTheFloor() {
    constexpr float kPitch = 85;
    // Keeps the heading and changes only the pitch. Short of 90 degrees the heading stays defined;
    // straight down, yaw and roll would be the same turn.
    if (const Camera* camera = Camera::Main()) Face(FromEuler({kPitch, camera->GetNode().Euler().y, 0}));
}

void Driver::MoveMouse(std::optional<Vec2> pixel) {
    GetDevice().Send([pixel](Input& input) { input.mouse.position = pixel; });
    RunFrame();
}

// Each change gets a frame of its own, so the application sees a press and then a release, not
// just the final state.
void Driver::SetMouseButton(bool down) {
    GetDevice().Send([down](Input& input) { input.mouse.primary.Set(down); });
    RunFrame();
}

Result<> Driver::Type(const std::string& field, const std::string& text, Limit limit) {
    const auto shown = [&] { return FindField(field) != nullptr; };
    if (Result<> waited = WaitUntil(fmt::format("a field \"{}\"", field), shown, limit); !waited) return waited;
    // No frame has run since the condition held, so the field is found again here.
    FindField(field)->SetText(text);
    RunFrame();
    return {};
}

Result<> Driver::Look(float yaw, float pitch) {
    // Cleared before Face, whose frames would otherwise nudge the head off an item it has just
    // turned to.
    avoidsDwell = false;
    Face(FromEuler({pitch, yaw, 0}));
    return world.QuitRequested() ? Fail("the application has ended") : Result<>();
}

Result<> Driver::Run(double seconds) {
    // The end is in the application's time, which may run faster or slower than real time, so the
    // real-time limit is lifted.
    const double end = GetWorld().GetTime().now + seconds;
    return WaitUntil(
        "that time", [end] { return Time().now >= end; }, Limit::max());
}

std::vector<std::string> Driver::Texts() {
    world.MakeCurrent();
    return ShownTexts();
}

Result<> Driver::Screenshot(const std::filesystem::path& file) {
    const Result<Bytes> png = EncodePng(GetWorld().Find<Renderer>()->Screenshot(OffScreenDevice::kSize));
    return png ? WriteFile(std::filesystem::absolute(file), *png) : png.Failure();
}

}  // namespace orvale

/*
 * Runs an OpenXR session as a device whose frames are paced by the runtime. WaitForNextFrame
 * obtains a frame, Poll handles the session's events and reads the head and controllers for that
 * frame's display time, and Present uses the frame up. The optional frame ties the three together:
 * without one, Poll reads no poses and Present does nothing. A failed session call goes through
 * Expect, which ends the session, and the next Poll passes that on to the world.
 */
#include "platform/headset/headset_device.h"

#include "platform/headset/xr_controls.h"
#include "platform/headset/xr_performance.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

// The runtime fills one general buffer for all events, so this is valid only once the event's type
// has been found to match Kind.
template <class Kind>
const Kind& As(const XrEventDataBuffer& event) {
    return reinterpret_cast<const Kind&>(event);
}

class HeadsetDevice : public Device {
public:
    // Each step needs the ones before it: the session is created on the graphics context, and the
    // spaces, controls and display on the session. The first failure is returned and the rest is
    // not tried.
    Result<> Open() {
        if (Result<> connected = runtime.Connect(); !connected) return connected;
        Result<std::unique_ptr<EglContext>> created = EglContext::Create();
        if (!created) return created.Failure();
        context = std::move(*created);
        context->MakeCurrent();

        Result<xr::Session> begun = runtime.CreateSession(*context);
        if (!begun) return begun.Failure();
        session = std::move(*begun);
        if (Result<> made = CreateSpaces(); !made) return made;
        if (Result<> opened = controls.Open(runtime, session.get()); !opened) return opened;
        return display.Open(runtime, session.get());
    }

    void WaitForNextFrame() override {
        // Enough to keep downloads and the classroom's connection going while nothing is shown.
        constexpr double kIdleFramesPerSecond = 30;
        // xrWaitFrame may be called only while a session is running, so until then the loop is
        // paced here instead.
        if (!running) return WaitAtRate(kIdleFramesPerSecond);
        // The frame is stored before the wait, so that a failure, which resets it through Expect,
        // leaves none for Poll and Present.
        frame.emplace(XrFrameState{XR_TYPE_FRAME_STATE});
        Expect(xr::Check(xrWaitFrame(session.get(), nullptr, &*frame), "xrWaitFrame"));
    }

    // Only noted here, since finding the head takes the display time of a frame; Poll acts on it.
    void Recentre() override { recentreWanted = true; }
    void ResetControllers() override { controllerResetWanted = true; }

    std::uint64_t StereoFramesShown() const { return display.StereoFramesShown(); }

private:
    Result<> CreateSpace(XrReferenceSpaceType type, const Pose& origin, xr::SpaceHandle& space) {
        const XrReferenceSpaceCreateInfo wanted{.type = XR_TYPE_REFERENCE_SPACE_CREATE_INFO,
                                                .referenceSpaceType = type,
                                                .poseInReferenceSpace = xr::ToXr(origin)};
        // Into puts the new space in its owner once the call returns, which destroys the space
        // held before. MoveOrigin relies on this to replace sceneSpace.
        ORVALE_XR_TRY(xrCreateReferenceSpace, session.get(), &wanted, xr::Into(space));
        return {};
    }

    Result<> CreateSpaces() {
        if (Result<> made = CreateSpace(XR_REFERENCE_SPACE_TYPE_VIEW, {}, viewSpace); !made) return made;
        if (Result<> made = CreateSpace(XR_REFERENCE_SPACE_TYPE_LOCAL, {}, localSpace); !made) return made;
        // The scene space starts out equal to the local one. Recentring replaces only this one and
        // leaves localSpace as the fixed reference to measure from.
        return CreateSpace(XR_REFERENCE_SPACE_TYPE_LOCAL, {}, sceneSpace);
    }

    GlContext& Context() override { return *context; }

    void ProvideServices(World& world) override {
        world.Provide<Performance, xr::RuntimePerformance>(runtime, session.get(), display);
    }

    void Poll(World& world, Input& input) override {
        // Events come first, as they may drop the frame tested below or replace the scene space
        // that the poses are read in.
        HandleEvents(world, input);
        if (frame) {
            const XrTime time = frame->predictedDisplayTime;
            // The origin moves before anything is located, so that the head and controllers of
            // this frame are already in the new space.
            if (recentreWanted) CentreOnHead(input, time);
            // When tracking is lost the head stays at its last pose instead of jumping to the
            // origin.
            head = xr::Locate(viewSpace.get(), sceneSpace.get(), time).value_or(head);
            controls.Read(input, sceneSpace.get(), time);
            // Must follow Read, which overwrites the aim of a connected controller with the
            // runtime's own, not yet turned.
            TurnControllers(input);
        }
        input.head = head;
        // Once a quit has been requested, by this or by anything else, the loss is not raised
        // again.
        if (ended && !world.QuitRequested()) {
            input.OnHeadset.Raise(HeadsetEvent::Lost);
            world.RequestQuit();
        }
    }

    void Present(Renderer& renderer) override {
        // Taking the frame out ensures that it is presented at most once.
        const std::optional<XrFrameState> due = std::exchange(frame, std::nullopt);
        if (!due) return;
        context->MakeCurrent();
        Expect(display.Present(renderer, *due, sceneSpace.get(), head));
    }

    void HandleEvents(World& world, Input& input) {
        // Drains the queue, but stops at once when an event has ended the session.
        while (!ended) {
            XrEventDataBuffer event{XR_TYPE_EVENT_DATA_BUFFER};
            const XrResult result = xrPollEvent(runtime.Handle(), &event);
            // An empty queue gives XR_EVENT_UNAVAILABLE, which counts as a success, so Expect lets
            // it pass; an error ends the session.
            if (result != XR_SUCCESS) return Expect(xr::Check(result, "xrPollEvent"));
            Handle(event, world, input);
        }
    }

    void Handle(const XrEventDataBuffer& event, World& world, Input& input) {
        switch (static_cast<int>(event.type)) {
            case XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED:
                return ChangeState(As<XrEventDataSessionStateChanged>(event).state, world, input);
            case XR_TYPE_EVENT_DATA_INSTANCE_LOSS_PENDING: return Expect(Fail("the runtime is going away"));
            case XR_TYPE_EVENT_DATA_REFERENCE_SPACE_CHANGE_PENDING:
                // The runtime has moved the local origin itself, so the application's own offset
                // is dropped by going back to the identity pose.
                if (As<XrEventDataReferenceSpaceChangePending>(event).referenceSpaceType ==
                    XR_REFERENCE_SPACE_TYPE_LOCAL)
                    MoveOrigin({}, input);
                return;
            case xr::kUserPresenceChanged:
                // From the first such event on, the sensor decides about presence and SetVisible
                // no longer does.
                sensesPresence = true;
                return SetPresent(As<xr::UserPresenceChanged>(event).isUserPresent, input);
            default: return;
        }
    }

    void ChangeState(XrSessionState next, World& world, Input& input) {
        const XrSessionState previous = std::exchange(state, next);
        // Other changes, such as from READY to SYNCHRONIZED, leave the world's focus alone.
        if (next == XR_SESSION_STATE_FOCUSED || previous == XR_SESSION_STATE_FOCUSED)
            world.SetFocused(next == XR_SESSION_STATE_FOCUSED);
        switch (next) {
            case XR_SESSION_STATE_READY: return BeginSession(input);
            case XR_SESSION_STATE_VISIBLE: return SetVisible(true, world, input);
            case XR_SESSION_STATE_SYNCHRONIZED:
                // SYNCHRONIZED also comes on the way up, before anything has been visible; only a
                // step down from VISIBLE hides the application.
                if (previous == XR_SESSION_STATE_VISIBLE) SetVisible(false, world, input);
                return;
            case XR_SESSION_STATE_STOPPING:
                // Frames stop before the session ends, so that none is waited for or presented
                // afterwards.
                StopFrames();
                return Expect(xr::Check(xrEndSession(session.get()), "xrEndSession"));
            case XR_SESSION_STATE_LOSS_PENDING: return Expect(Fail("the headset has gone"));
            case XR_SESSION_STATE_EXITING: ended = true; return;
            default: return;
        }
    }

    void BeginSession(Input& input) {
        const XrSessionBeginInfo begin{.type = XR_TYPE_SESSION_BEGIN_INFO,
                                       .primaryViewConfigurationType = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO};
        // Set before the call, because a failure clears it again through Expect; the test below
        // then holds back the event.
        running = true;
        Expect(xr::Check(xrBeginSession(session.get(), &begin), "xrBeginSession"));
        if (running) input.OnHeadset.Raise(HeadsetEvent::Acquired);
    }

    // A runtime that does not report its sensor stops showing the application when the headset is taken off.
    void SetVisible(bool visible, World& world, Input& input) const {
        if (!sensesPresence) SetPresent(visible, input);
        world.SetPaused(!visible);
    }

    static void SetPresent(bool present, Input& input) {
        // Raises an event only on a change, so going from FOCUSED back to VISIBLE does not count
        // as putting the headset on again.
        if (std::exchange(input.userPresent, present) != present)
            input.OnHeadset.Raise(present ? HeadsetEvent::Mounted : HeadsetEvent::Unmounted);
    }

    void CentreOnHead(Input& input, XrTime time) {
        // Measured in the local space, because MoveOrigin takes its origin relative to that; a
        // pose in the scene space would leave out earlier recentring.
        const std::optional<Pose> local = xr::Locate(viewSpace.get(), localSpace.get(), time);
        // The wish stays set, so the next Poll that has a frame tries again.
        if (!local) return;
        recentreWanted = false;
        // Only the heading is taken, which keeps the scene level: a head turned 90 degrees and
        // pitched 20 gives an origin turned 90 and not pitched.
        MoveOrigin({local->position, FromEuler({0, ToEuler(local->rotation).y, 0})}, input);
    }

    // A reset keeps, for each controller, the turn about the vertical that brings its aim to the head's heading then;
    // one whose aim has no heading, hanging straight down, keeps the turn that it had. The aim of a controller that is
    // away is the last one turned, and stays as it is.
    void TurnControllers(Input& input) {
        for (const Hand hand : {Hand::Left, Hand::Right}) {
            HandController& controller = input.Controller(hand);
            if (!controller.connected) continue;
            Quat& turn = controllerTurns[static_cast<std::size_t>(hand)];
            // The correction is measured on the aim as already turned, then added to the old turn.
            // With a turn of 30 degrees, a raw heading of 10 and the head at 100, it is 100 - 40 =
            // 60; the turn becomes 90 and the aim 100.
            if (controllerResetWanted) turn = HeadingTurn(turn * controller.aim.rotation, head.rotation) * turn;
            controller.aim.rotation = turn * controller.aim.rotation;
        }
        // The wish is spent even if a controller was away, and that one keeps its earlier turn.
        controllerResetWanted = false;
    }

    void MoveOrigin(const Pose& origin, Input& input) {
        Expect(CreateSpace(XR_REFERENCE_SPACE_TYPE_LOCAL, origin, sceneSpace));
        input.OnHeadset.Raise(HeadsetEvent::Recentred);
    }

    // Dropping the frame as well makes Poll and Present skip their work for the rest of this
    // round.
    void StopFrames() {
        running = false;
        frame.reset();
    }

    // There is no going on from a failure of the session.
    void Expect(const Result<>& outcome) {
        if (outcome) return;
        Log::Warning("The headset session is lost: {}", outcome.Failure().message);
        StopFrames();
        ended = true;
    }

    // In the order of their dependence. The context goes last, as the runtime uses it to the end.
    std::unique_ptr<EglContext> context;
    xr::Runtime runtime;
    xr::Session session;
    xr::SpaceHandle viewSpace;
    xr::SpaceHandle localSpace;
    // The local space, moved by the application's own recentring.
    xr::SpaceHandle sceneSpace;
    xr::Controls controls;
    xr::Display display;

    XrSessionState state = XR_SESSION_STATE_UNKNOWN;
    bool running = false;
    bool ended = false;
    bool sensesPresence = false;
    bool recentreWanted = false;
    bool controllerResetWanted = false;
    std::array<Quat, 2> controllerTurns{kNoRotation, kNoRotation};
    // From the wait for a frame until it is presented.
    std::optional<XrFrameState> frame;
    // The last pose known.
    Pose head;
};

}  // namespace

Result<std::unique_ptr<Device>> OpenHeadset() {
    auto device = std::make_unique<HeadsetDevice>();
    if (const Result<> opened = device->Open(); !opened)
        return Fail("there is no OpenXR runtime with a headset ({})", opened.Failure().message);
    return std::unique_ptr<Device>(std::move(device));
}

// The cast to a reference throws std::bad_cast for any other kind of device.
std::uint64_t StereoFramesShown(const Device& headset) {
    return dynamic_cast<const HeadsetDevice&>(headset).StereoFramesShown();
}

}  // namespace orvale

/*
 * Reads controllers and eye gaze through OpenXR actions, which the runtime connects to the
 * hardware. Open creates the actions, suggests inputs for each kind of controller, makes spaces
 * for the poses and attaches the set to the session; it must succeed before Read is called. Read
 * then syncs the set once and copies its state into the input, hand by hand. The tables of
 * actions, buttons and profiles drive both halves, and Controls::Action is the index that joins
 * them.
 */
#include "platform/headset/xr_controls.h"

#include "runtime/core/log.h"

namespace orvale::xr {
namespace {

using enum Controls::Action;

struct ActionKind {
    const char* name;
    XrActionType type;
};

// In the order of Controls::Action, since CreateActions uses one index for this table and for the
// actions it fills. A new action needs its row at the same place in both.
constexpr std::array<ActionKind, kActionCount> kActions{{
    {"aim", XR_ACTION_TYPE_POSE_INPUT},
    {"trigger", XR_ACTION_TYPE_BOOLEAN_INPUT},
    {"back", XR_ACTION_TYPE_BOOLEAN_INPUT},
    {"thumbstick", XR_ACTION_TYPE_VECTOR2F_INPUT},
    {"thumbstick_click", XR_ACTION_TYPE_BOOLEAN_INPUT},
    {"touchpad", XR_ACTION_TYPE_VECTOR2F_INPUT},
    {"touchpad_click", XR_ACTION_TYPE_BOOLEAN_INPUT},
    {"touchpad_touch", XR_ACTION_TYPE_BOOLEAN_INPUT},
    {"eyes", XR_ACTION_TYPE_POSE_INPUT},
}};

// The buttons that ReadHand copies. Each action here must be of the boolean type in kActions, as
// it is read with xrGetActionStateBoolean.
constexpr std::pair<ControllerButton, Controls::Action> kButtons[] = {{ControllerButton::Trigger, kTrigger},
                                                                      {ControllerButton::Back, kBack},
                                                                      {ControllerButton::Thumbstick, kStickClick},
                                                                      {ControllerButton::Touchpad, kPadClick},
                                                                      {ControllerButton::TouchpadTouch, kPadTouch}};

// Indexed by the value of Hand, like hands, aims and each profile's back button.
constexpr std::array<const char*, 2> kHands{"/user/hand/left", "/user/hand/right"};

enum class Thumb { Nothing, Stick, Pad, StickAndPad };

// A kind of controller. A runtime maps any other kind onto one of these.
struct Profile {
    const char* name;
    // Relative to the hand's input path. Where it names a value rather than a click, the input is
    // analogue, and the runtime applies a threshold to make it the boolean that the action wants.
    const char* trigger;
    // Left, then right. They differ where the hands have different buttons, as with y and b on the
    // touch controller.
    std::array<const char*, 2> back;
    Thumb thumb;
};

constexpr Profile kProfiles[] = {
    {"khr/simple_controller", "select/click", {"menu/click", "menu/click"}, Thumb::Nothing},
    {"oculus/go_controller", "trigger/click", {"back/click", "back/click"}, Thumb::Pad},
    {"oculus/touch_controller", "trigger/value", {"y/click", "b/click"}, Thumb::Stick},
    {"htc/vive_controller", "trigger/click", {"menu/click", "menu/click"}, Thumb::Pad},
    {"valve/index_controller", "trigger/click", {"b/click", "b/click"}, Thumb::Stick},
    {"microsoft/motion_controller", "trigger/value", {"menu/click", "menu/click"}, Thumb::StickAndPad},
};

// Lists only inputs that the profile has, because a runtime rejects a whole suggestion for one
// path that it does not support. A profile with Thumb::Pad gives six: aim, trigger, back and three
// for the pad.
std::vector<std::pair<Controls::Action, const char*>> InputsOf(const Profile& profile, std::size_t hand) {
    std::vector<std::pair<Controls::Action, const char*>> inputs{
        {kAim, "aim/pose"}, {kTrigger, profile.trigger}, {kBack, profile.back.at(hand)}};
    if (profile.thumb == Thumb::Stick || profile.thumb == Thumb::StickAndPad)
        inputs.insert(inputs.end(), {{kStick, "thumbstick"}, {kStickClick, "thumbstick/click"}});
    if (profile.thumb == Thumb::Pad || profile.thumb == Thumb::StickAndPad)
        inputs.insert(inputs.end(), {{kPad, "trackpad"}, {kPadClick, "trackpad/click"}, {kPadTouch, "trackpad/touch"}});
    return inputs;
}

// A runtime that does not know one kind of controller can still serve the others.
void Suggest(const Runtime& runtime, const std::string& profile,
             const std::vector<XrActionSuggestedBinding>& bindings) {
    const XrInteractionProfileSuggestedBinding suggestion{
        .type = XR_TYPE_INTERACTION_PROFILE_SUGGESTED_BINDING,
        .interactionProfile = runtime.Path("/interaction_profiles/" + profile),
        .countSuggestedBindings = static_cast<std::uint32_t>(bindings.size()),
        .suggestedBindings = bindings.data()};
    const Result<> outcome = Check(xrSuggestInteractionProfileBindings(runtime.Handle(), &suggestion),
                                   "xrSuggestInteractionProfileBindings");
    // The failure is logged and goes no further, so Open carries on with the next profile.
    if (!outcome) Log::Warning("{}: {}", profile, outcome.Failure().message);
}

}  // namespace

Result<> Controls::Open(const Runtime& runtime, XrSession opened) {
    session = opened;
    // Comes before CreateActions, which hands these paths to the runtime as the actions' subaction
    // paths.
    hands = {runtime.Path(kHands[0]), runtime.Path(kHands[1])};
    if (Result<> created = CreateActions(runtime); !created) return created;
    // Suggestions have to be made before the set is attached below; the runtime refuses them
    // afterwards.
    SuggestBindings(runtime);

    for (std::size_t hand = 0; hand < hands.size(); ++hand) {
        if (Result<> created = CreateSpace(kAim, hands[hand], aims[hand]); !created) return created;
    }
    // The eyes belong to no hand, and their action was created without subaction paths, so the
    // null path is the one to use.
    if (Result<> created = CreateSpace(kEyes, XR_NULL_PATH, eyes); !created) return created;

    const XrActionSet sets[] = {set.get()};
    const XrSessionActionSetsAttachInfo attach{
        .type = XR_TYPE_SESSION_ACTION_SETS_ATTACH_INFO, .countActionSets = 1, .actionSets = sets};
    // A session accepts this call only once, and the set can gain no more actions after it.
    ORVALE_XR_TRY(xrAttachSessionActionSets, session, &attach);
    return {};
}

Result<> Controls::CreateActions(const Runtime& runtime) {
    const XrActionSetCreateInfo wantedSet{
        .type = XR_TYPE_ACTION_SET_CREATE_INFO, .actionSetName = "training", .localizedActionSetName = "Training"};
    ORVALE_XR_TRY(xrCreateActionSet, runtime.Handle(), &wantedSet, Into(set));

    // One action serves both hands, told apart by subaction path, so the trigger is a single
    // action with two paths. The eyes have none.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        XrActionCreateInfo wanted{.type = XR_TYPE_ACTION_CREATE_INFO,
                                  .actionType = kActions[i].type,
                                  .countSubactionPaths = i == kEyes ? 0u : 2u,
                                  .subactionPaths = i == kEyes ? nullptr : hands.data()};
        const std::string_view name = kActions[i].name;
        // Copies no terminator. The initialiser above has zeroed the rest of the array, which ends
        // the string as long as the name is shorter than the array; the longest, thumbstick_click,
        // has 16 characters.
        name.copy(wanted.actionName, name.size());
        name.copy(wanted.localizedActionName, name.size());
        // The actions are plain handles without owners of their own, as destroying the set
        // destroys them too.
        ORVALE_XR_TRY(xrCreateAction, set.get(), &wanted, &actions[i]);
    }
    return {};
}

void Controls::SuggestBindings(const Runtime& runtime) const {
    for (const Profile& profile : kProfiles) {
        // Both hands go into one list, since a later suggestion for the same profile replaces the
        // earlier one. For the left trigger of the simple controller the path is
        // /user/hand/left/input/select/click.
        std::vector<XrActionSuggestedBinding> bindings;
        for (std::size_t hand = 0; hand < hands.size(); ++hand) {
            for (const auto& [action, input] : InputsOf(profile, hand))
                bindings.push_back({actions[action], runtime.Path(fmt::format("{}/input/{}", kHands[hand], input))});
        }
        Suggest(runtime, profile.name, bindings);
    }
    // The gaze path belongs to an extension, so it is suggested only where the runtime offers
    // that.
    if (runtime.Offers(XR_EXT_EYE_GAZE_INTERACTION_EXTENSION_NAME))
        Suggest(runtime, "ext/eye_gaze_interaction",
                {{actions[kEyes], runtime.Path("/user/eyes_ext/input/gaze_ext/pose")}});
}

// Gives the pose action a space of its own, so that Locate can find it like any other. The hand
// must be one of the action's subaction paths, or the null path.
Result<> Controls::CreateSpace(Action action, XrPath hand, SpaceHandle& space) const {
    const XrActionSpaceCreateInfo wanted{.type = XR_TYPE_ACTION_SPACE_CREATE_INFO,
                                         .action = actions[action],
                                         .subactionPath = hand,
                                         .poseInActionSpace = kIdentity};
    ORVALE_XR_TRY(xrCreateActionSpace, session, &wanted, Into(space));
    return {};
}

void Controls::Read(Input& input, XrSpace space, XrTime time) const {
    // The null path syncs the set for both hands at once.
    const XrActiveActionSet active{set.get(), XR_NULL_PATH};
    const XrActionsSyncInfo sync{
        .type = XR_TYPE_ACTIONS_SYNC_INFO, .countActiveActionSets = 1, .activeActionSets = &active};
    // On an error the input keeps what it had. Lacking the focus is not an error here:
    // XR_SESSION_NOT_FOCUSED is a success code, and the reading goes on with actions that are
    // inactive.
    if (XR_FAILED(xrSyncActions(session, &sync))) return;

    for (const Hand hand : {Hand::Left, Hand::Right}) {
        HandController& controller = input.Controller(hand);
        ReadHand(controller, static_cast<std::size_t>(hand), space, time);
        // OpenXR has no main hand, so it is the one that clicked last.
        if (controller.buttons[ControllerButton::Trigger].pressed) input.mainHand = hand;
    }
    const std::optional<Pose> gaze = Locate(eyes.get(), space, time);
    // The ray is cleared whenever the gaze cannot be located, so an old one is never left behind.
    input.eyeGaze = gaze ? std::optional(Ray{gaze->position, gaze->rotation * kForward}) : std::nullopt;
}

void Controls::ReadHand(HandController& controller, std::size_t hand, XrSpace space, XrTime time) const {
    const std::optional<Pose> aim = Locate(aims[hand].get(), space, time);
    // Whether the aim can be located decides whether the controller counts as connected. One that
    // is away keeps its last aim.
    controller.connected = aim.has_value();
    if (aim) controller.aim = *aim;

    for (const auto& [button, action] : kButtons) {
        const XrActionStateGetInfo query = Query(action, hand);
        // Starts out zeroed, so if the runtime fills in nothing the button reads as up.
        XrActionStateBoolean state{XR_TYPE_ACTION_STATE_BOOLEAN};
        xrGetActionStateBoolean(session, &query, &state);
        // Set is also called for an inactive action, so a button held while its controller goes
        // away is let go.
        controller.buttons[button].Set(state.isActive && state.currentState);
    }
    // An inactive action gives (0, 0), so a controller without a touchpad reads as one at rest in
    // the middle.
    const auto position = [&](Action action) {
        const XrActionStateGetInfo query = Query(action, hand);
        XrActionStateVector2f state{XR_TYPE_ACTION_STATE_VECTOR2F};
        xrGetActionStateVector2f(session, &query, &state);
        return Vec2(state.currentState.x, state.currentState.y);
    };
    controller.thumbstick = position(kStick);
    controller.touchpad = position(kPad);
}

// The subaction path narrows the shared action to one hand; without it the runtime would combine
// the state of both.
XrActionStateGetInfo Controls::Query(Action action, std::size_t hand) const {
    return {.type = XR_TYPE_ACTION_STATE_GET_INFO, .action = actions[action], .subactionPath = hands[hand]};
}

}  // namespace orvale::xr

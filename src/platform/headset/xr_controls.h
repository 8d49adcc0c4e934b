#pragma once

#include <array>

#include "platform/headset/xr_runtime.h"
#include "runtime/input/input.h"

namespace orvale::xr {

// The two controllers, and the eyes where they are tracked.
class Controls {
public:
    enum Action { kAim, kTrigger, kBack, kStick, kStickClick, kPad, kPadClick, kPadTouch, kEyes, kActionCount };

    Result<> Open(const Runtime& runtime, XrSession session);
    // Without the focus, every controller reads as away and every button as up.
    void Read(Input& input, XrSpace space, XrTime time) const;

private:
    Result<> CreateActions(const Runtime& runtime);
    void SuggestBindings(const Runtime& runtime) const;
    Result<> CreateSpace(Action action, XrPath hand, SpaceHandle& space) const;
    void ReadHand(HandController& controller, std::size_t hand, XrSpace space, XrTime time) const;
    XrActionStateGetInfo Query(Action action, std::size_t hand) const;

    XrSession session = XR_NULL_HANDLE;
    // Owns the actions.
    ActionSet set;
    std::array<XrAction, kActionCount> actions{};
    std::array<XrPath, 2> hands{};
    std::array<SpaceHandle, 2> aims;
    SpaceHandle eyes;
};

}  // namespace orvale::xr

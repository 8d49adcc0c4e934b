/*
 * Feeds a stored attitude and a queue of scripted changes into the input at each poll, and skips
 * drawing unless every frame is to be rasterised.
 */
#include "platform/device/off_screen_device.h"

namespace orvale {

Result<std::unique_ptr<OffScreenDevice>> OffScreenDevice::Open(Kind kind) {
    Result<std::unique_ptr<EglContext>> context = EglContext::Create();
    if (!context) return context.Failure();
    return std::make_unique<OffScreenDevice>(std::move(*context), kind);
}

void OffScreenDevice::Recentre() {
    // Zeroing the second Euler angle drops the turn about the y axis and keeps the other two.
    if (kind == Kind::Headset) attitude = FromEuler(ToEuler(attitude) * Vec3(1, 0, 1));
}

void OffScreenDevice::ResetControllers() {
    if (kind != Kind::Headset) return;
    Send([head = attitude](Input& input) {
        for (const Hand hand : {Hand::Left, Hand::Right}) {
            Pose& aim = input.Controller(hand).aim;
            aim.rotation = HeadingTurn(aim.rotation, head) * aim.rotation;
        }
    });
}

void OffScreenDevice::Poll(World&, Input& input) {
    input.screenSize = kSize;
    if (kind == Kind::Headset) {
        input.head = Pose{.rotation = attitude};
    } else {
        input.gyroscope = attitude;
    }
    // Runs last, so a change can override the pose set above. The queue is emptied first, so a
    // change that sends another leaves it for the next poll.
    for (const auto& change : std::exchange(changes, {})) change(input);
}

void OffScreenDevice::Present(Renderer& renderer) {
    if (rasteriseEveryFrame) renderer.DrawDisplayUnseen(kSize);
}

}  // namespace orvale

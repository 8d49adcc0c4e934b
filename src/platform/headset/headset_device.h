#pragma once

#include <memory>

#include "platform/device/device.h"
#include "runtime/core/result.h"

namespace orvale {

// The headset of the active OpenXR runtime, which paces the frames. When the session ends or is lost, it asks the world
// to quit.
Result<std::unique_ptr<Device>> OpenHeadset();

// The frames that the runtime has taken with a picture for each eye, on a device that OpenHeadset made.
std::uint64_t StereoFramesShown(const Device& headset);

}  // namespace orvale

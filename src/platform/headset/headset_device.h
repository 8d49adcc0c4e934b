#pragma once

#include <memory>

#include "platform/device/device.h"
#include "runtime/core/result.h"

namespace orvale {

// The headset of the active OpenXR runtime, which paces the frames. When the session ends or is lost, it asks the world
// to quit.
Result<std::unique_ptr<Device>> OpenHeadset();

}  // namespace orvale

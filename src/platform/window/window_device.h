#pragma once

#include <memory>

#include "platform/device/device.h"
#include "runtime/core/result.h"

namespace orvale {

// A resizable desktop window, 1280 by 720 at first, with mouse and keyboard, and the gyroscope where there is one.
// Fails where there is no display. One for a process.
Result<std::unique_ptr<Device>> OpenWindow();

}  // namespace orvale

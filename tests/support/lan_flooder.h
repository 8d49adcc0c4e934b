#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/core/main_queue.h"

namespace orvale {

// A hostile member of the class: it proves the key, connects to the LAN host and sends 100 KB packets of type 57 as
// fast as it can, unreliably so that its own backlog never ends it. True once the host has dropped it; false when it
// could not connect, or the host bore it for a minute. The queue is drained meanwhile.
bool FloodLanHost(const MainQueue& queue, std::string_view address, std::uint16_t port);

}  // namespace orvale

#pragma once

#include <string>

#include "platform/call/call_settings.h"
#include "runtime/core/result.h"

namespace orvale {

// The server as webrtcbin names it: "stun://host:port" or "turn://user:credential@host:port". Never log the result.
Result<std::string> IceServerUri(const IceServer& server);

// The one address to gather candidates on; empty for all of them.
std::string IceLocalAddress(const CallNetwork& network);

}  // namespace orvale

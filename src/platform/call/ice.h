#pragma once

#include <string>

#include "platform/call/call_settings.h"
#include "runtime/core/result.h"

namespace orvale {

// The server as webrtcbin names it: "stun://host:port" or "turn://user:credential@host:port". Never log the result.
Result<std::string> IceServerUri(const IceServer& server);

// The one address to gather candidates on; empty for all of them.
std::string IceLocalAddress(const CallNetwork& network);

// From the first call on, every ICE agent that the process makes checks every few seconds that its peer still consents
// to receive, as browsers do, and fails its connection when the peer stops answering. webrtcbin makes its agents
// without that check, and it can be chosen only while an agent is made, so it is chosen for all of them.
void RequireConsentFreshness();

}  // namespace orvale

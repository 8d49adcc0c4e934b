#pragma once

#include <chrono>

namespace orvale {

// How a LAN host lets connections in. Those still proving the classroom key share a few slots of their own, and one
// address may hold only a couple of them, so that a stranger who never proves the key keeps nobody out: the proven
// ones have the rest.
struct LanAdmission {
    int unprovenSlots = 16;
    int unprovenPerAddress = 2;
    // From the connect to the end of the handshake, and as long again for a connect request that the client does not
    // answer; a trainee on the LAN needs a few milliseconds.
    std::chrono::milliseconds handshakeLimit{3000};
};

}  // namespace orvale

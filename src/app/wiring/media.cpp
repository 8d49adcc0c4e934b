#include "media/neighbours.h"

namespace orvale::neighbours {

bool UsesLanTransport() {
    // UNWIRED: NetworkUtility::IsP2P
    return false;
}

void SendPlaybackReport(const std::string& /*text*/) {
    // UNWIRED: ContentsNameSenderBehaviour::Send
}

}  // namespace orvale::neighbours

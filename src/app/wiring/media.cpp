#include "classroom/messages/messanger_controller.h"
#include "classroom/network_utility.h"
#include "engine/neighbours.h"
#include "media/neighbours.h"

namespace orvale::neighbours {

bool UsesLanTransport() {
    return NetworkUtility::IsP2P();
}

void SendPlaybackReport(const std::string& text) {
    if (HasMessageHolder()) Messages().contentsNameSender->Send(text);
}

}  // namespace orvale::neighbours

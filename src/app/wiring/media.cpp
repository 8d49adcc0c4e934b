/*
 * Lets playback act on the trainee's side: ending a scenario, turning the view by drag, reporting
 * to the classroom and switching the play mode. Targets that may be missing are checked at each
 * call.
 */
#include "classroom/executor/client_messanger_function.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/network_utility.h"
#include "classroom/room/ping_status.h"
#include "engine/neighbours.h"
#include "frontend/tablet/touch_input.h"
#include "media/neighbours.h"

namespace orvale::neighbours {

void EndScenarioOnTrainee() {
    ClientMessangerFunction::EndScenario();
}

void AllowTurningByDrag(bool allowed) {
    if (TouchInput* touch = TouchInput::Active()) touch->isCameraMove = allowed;
}

bool UsesLanTransport() {
    return NetworkUtility::IsP2P();
}

void SendPlaybackReport(const std::string& text) {
    if (HasMessageHolder()) Messages().contentsNameSender->Send(text);
}

void SetPlayModeAutomatic(bool automatic) {
    // The local flag and the message are independent, so either is updated even when the other's
    // object is missing.
    if (PingStatus* ping = PingStatus::Instance()) ping->fromControlAutoFlg = automatic;
    if (HasMessageHolder()) Messages().movieModeSwitch->SetAutoFlg(automatic);
}

}  // namespace orvale::neighbours

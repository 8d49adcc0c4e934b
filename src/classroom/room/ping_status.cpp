/*
 * Samples the ping in an endless loop, averages the recent samples and derives a quality mode from
 * the result. Each sample is recorded before the mode is chosen, and the mode is chosen before it
 * is reported and perhaps copied into the settings, so each step uses fresh values.
 */
#include "classroom/room/ping_status.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "classroom/messages/messanger_controller.h"
#include "classroom/network_utility.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/scenario_stage.h"
#include "engine/settings/settings.h"

namespace orvale::inline Brookvane::inline Network {

using Constants::QualityMode;

Routine PingStatus::PingAverage() {
    constexpr float kShortestInterval = 0.01f;
    if (betweenTime <= kShortestInterval) betweenTime = kDefaultInterval;
    if (NOMAL_MODE < 1) NOMAL_MODE = kDefaultThreshold;
    while (true) {
        UpdatePindAvarage();
        co_await Seconds(betweenTime);
    }
}

void PingStatus::UpdatePindAvarage() {
    Sample(RoomService().Ping());
}

void PingStatus::Sample(int ping) {
    Record(ping);
    if (fromControlAutoFlg) selectMode(average);
    Messages().clientStatusMessanger->Send(
        fmt::format("{},{}:{}", NameOf(ClientStatusType::Network), NameOf(mode), average));
    ApplyToSettings();
}

QualityMode PingStatus::selectMode(double averagePing) {
    // The threshold itself still counts as Normal: with 100, an average of 100 is Normal and
    // 100.001 is Low. High is never chosen here.
    return mode = averagePing <= NOMAL_MODE ? QualityMode::Normal : QualityMode::Low;
}

void PingStatus::setMemory() const {
    Settings::Get().Quality = mode;
}

void PingStatus::Record(int ping) {
    pingList[next] = std::max(ping, 0);
    next = (next + 1) % pingList.size();
    const auto measured = std::ranges::count_if(pingList, [](int sample) { return sample > 0; });
    if (measured == 0) return;
    // Zeros add nothing to the sum and are left out of the divisor: samples of 80, 0 and 120 give
    // 200 / 2 = 100.
    const double mean = std::accumulate(pingList.begin(), pingList.end(), 0.0) / static_cast<double>(measured);
    average = std::round(mean * 1000) / 1000;
}

void PingStatus::ApplyToSettings() {
    const bool poorWhileIdle = mode == QualityMode::Low && InInputScene() && !PopupManager::Instance()->dlNow;
    // The exchange is skipped when the first condition holds, so changeFirstTime then stays set
    // for a later sample.
    if (poorWhileIdle || std::exchange(changeFirstTime, false)) setMemory();
}

}  // namespace orvale::inline Brookvane::inline Network

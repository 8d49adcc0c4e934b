#pragma once

namespace orvale::inline BV::inline Tessaryn {

// The engine's tuning values, reached as Common::Instance().Setting.
struct SettingManager {
    // Seconds for which the gaze must rest on an item to click it.
    float PointerActionTime = 2;
};

struct DeviceSelect {
    // A window shows what the headset would, so items are always placed for the headset.
    static constexpr bool isVR = true;
};

}  // namespace orvale::inline BV::inline Tessaryn

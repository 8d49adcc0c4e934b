/*
 * Carries headset events to scene components in two hops. OculusHMDObserver raises its own event
 * for each of four device events, and HMDMountActiveComponent hears the mounted pair from an
 * observer and switches its targets. Both subscribe when shown and unsubscribe when hidden, so the
 * calls must stay paired.
 */
#include "engine/headset/hmd_observer.h"

#include <algorithm>

#include "runtime/input/input.h"
#include "runtime/scene/world.h"

namespace orvale::inline BV::inline Tessaryn {

bool OculusHMDObserver::IsUserPresant() const {
    return State<Input>().userPresent;
}

void OculusHMDObserver::OnShown() {
    State<Input>().OnHeadset.Subscribe(*this, [this](HeadsetEvent event) {
        switch (event) {
            case HeadsetEvent::Acquired: return OnHMDAcquired.Raise();
            case HeadsetEvent::Lost: return OnHMDLost.Raise();
            case HeadsetEvent::Mounted: return OnHMDMounted.Raise();
            case HeadsetEvent::Unmounted: return OnHMDUnmounted.Raise();
            default: return;
        }
    });
}

void OculusHMDObserver::OnHidden(HideReason) {
    State<Input>().OnHeadset.Unsubscribe(*this);
}

void HMDMountActiveComponent::OnShown() {
    // Searched for only while none is held. The first enabled observer is kept through hiding; if
    // none is found, the next showing searches again.
    if (!observer) {
        const std::vector<HMDObserver*> observers = Scenes().FindAll<HMDObserver>();
        const auto serving = std::ranges::find_if(observers, &HMDObserver::Enable);
        if (serving == observers.end()) return;
        observer = *serving;
    }
    observer->OnHMDMounted.Subscribe(*this, [this] { SetTargetsEnabled(true); });
    observer->OnHMDUnmounted.Subscribe(*this, [this] { SetTargetsEnabled(false); });
}

void HMDMountActiveComponent::OnHidden(HideReason) {
    if (!observer) return;
    observer->OnHMDMounted.Unsubscribe(*this);
    observer->OnHMDUnmounted.Unsubscribe(*this);
}

void HMDMountActiveComponent::SetTargetsEnabled(bool value) const {
    for (const Ref<Component>& target : targets) {
        // An empty reference is passed over, so the remaining targets are still switched.
        if (target) target->SetEnabled(value);
    }
}

}  // namespace orvale::inline BV::inline Tessaryn

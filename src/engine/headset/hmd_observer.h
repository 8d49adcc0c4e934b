#pragma once

#include <vector>

#include "runtime/core/event.h"
#include "runtime/scene/component.h"

// What a scene hears of the headset: whether it is there, and whether it is worn.
namespace orvale::inline BV::inline Tessaryn {

// A source of headset events.
class HMDObserver : public Component {
public:
    // Whether it serves the running device.
    virtual bool Enable() const = 0;
    virtual bool IsUserPresant() const = 0;

    Event<> OnHMDAcquired;
    Event<> OnHMDLost;
    Event<> OnHMDMounted;
    Event<> OnHMDUnmounted;
};

// Passes on the device's events while it is shown.
class OculusHMDObserver final : public HMDObserver {
public:
    bool Enable() const override { return true; }
    bool IsUserPresant() const override;

private:
    void OnShown() override;
    void OnHidden(HideReason) override;
};

// Switches its targets on as the headset is put on, and off as it is taken off. The observer must be there before it.
class HMDMountActiveComponent : public Component {
public:
    std::vector<Ref<Component>> targets;

private:
    void OnShown() override;
    void OnHidden(HideReason) override;
    void SetTargetsEnabled(bool value) const;

    Ref<HMDObserver> observer;
};

}  // namespace orvale::inline BV::inline Tessaryn

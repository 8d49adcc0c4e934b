#pragma once

#include <string>

#include "engine/common.h"
#include "engine/plot/plot_manager.h"

namespace orvale::inline BV::inline Tessaryn {

// The base of a manager that lives under a plot's node, so that what it holds goes with that plot. T names its node in
// a constant `kName`.
template <class T>
class PlotObjectManager : public Component {
public:
    // Made on first use; none while there is neither one nor a plot.
    static T* Instance() {
        if (PlotObjectManager* registered = State<Registration>().instance.Get()) return static_cast<T*>(registered);
        PlotManager& runner = *Common::Instance().Plot;
        return runner.Exist() ? &runner.Current().GetNode().AddChild(T::kName).template Add<T>() : nullptr;
    }

protected:
    void OnShown() override {
        if (auto& instance = State<Registration>().instance; !instance) instance = this;
    }
    // An override must call this one.
    void OnHidden(HideReason) override {
        if (auto& instance = State<Registration>().instance; instance == this) instance = nullptr;
    }

private:
    struct Registration {
        Ref<PlotObjectManager> instance;
    };
};

}  // namespace orvale::inline BV::inline Tessaryn

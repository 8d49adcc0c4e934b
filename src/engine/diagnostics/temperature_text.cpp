#include "engine/diagnostics/temperature_text.h"

#include "platform/device/background_jobs.h"
#include "platform/device/readings.h"
#include "runtime/scene/world.h"

namespace orvale::inline BV::inline Tessaryn {

void TemperatureText::Unsubscribe(const Object& owner) {
    std::erase_if(providers, [&](const Subscription& subscription) { return subscription.owner == &owner; });
}

void TemperatureText::OnStep() {
    const std::optional<float> degrees = show && !providers.empty() ? providers.back().provider() : std::nullopt;
    text->SetEnabled(degrees.has_value());
    if (degrees) text->SetText(fmt::format("{:.2f}°C", *degrees));
}

void OculusTemperature::OnShown() {
    if (!text) text = Scenes().Find<TemperatureText>();
    if (!text) return;
    text->Subscribe(*this, [this] { return latest; });
    StartRoutine(Measure());
}

void OculusTemperature::OnHidden(HideReason) {
    StopRoutines();
    if (text) text->Unsubscribe(*this);
}

// A battery's driver may take its time to answer.
Routine OculusTemperature::Measure() {
    for (;;) {
        latest = co_await Service<BackgroundJobs>().Run([] { return DeviceTemperature(); });
        co_await Seconds(1);
    }
}

}  // namespace orvale::inline BV::inline Tessaryn

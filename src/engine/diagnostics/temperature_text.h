#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "runtime/ui/text.h"

namespace orvale::inline BV::inline Tessaryn {

// Shows the temperature that its latest provider tells, and hides while that is unknown.
class TemperatureText : public Component {
public:
    // Degrees Celsius.
    using Provider = std::function<std::optional<float>()>;

    explicit TemperatureText(Text& text) : text(text) {}

    void Subscribe(const Object& owner, Provider provider) { providers.push_back({&owner, std::move(provider)}); }
    void Unsubscribe(const Object& owner);

    bool show = true;

private:
    struct Subscription {
        const Object* owner;
        Provider provider;
    };

    void OnStep() override;

    Ref<Text> text;
    std::vector<Subscription> providers;
};

// Feeds the scene's TemperatureText, which must be there before it, with the device's temperature.
class OculusTemperature : public Component {
private:
    void OnShown() override;
    void OnHidden(HideReason) override;
    Routine Measure();

    Ref<TemperatureText> text;
    std::optional<float> latest;
};

}  // namespace orvale::inline BV::inline Tessaryn

#pragma once

#include <optional>

#include "engine/plot/plot_object_manager.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/material.h"

namespace orvale::inline BV::inline Tessaryn {

// Changes the sky for as long as the plot lasts.
class PlotRenderSettingsManager : public PlotObjectManager<PlotRenderSettingsManager> {
public:
    static constexpr const char* kName = "PlotRenderSettingsManager";

    // As they are now, whoever set them.
    static Light* Sun() { return State<Sky>().sun.Get(); }
    static const TexturePtr& SkyBox() { return State<Sky>().box; }
    static const TexturePtr& CustomReflection() { return State<Sky>().reflection; }

    void SetSun(Light& light) { Changing().sun = light; }
    // A material whose texture is no cube leaves the sky empty.
    void SetSkyBox(const Material& material) { Changing().box = material.texture; }
    void SetCustomReflection(TexturePtr cube) { Changing().reflection = std::move(cube); }

private:
    Sky& Changing() {
        if (!saved) saved = State<Sky>();
        return State<Sky>();
    }

    void OnHidden(HideReason reason) override {
        if (saved) State<Sky>() = *std::exchange(saved, std::nullopt);
        PlotObjectManager::OnHidden(reason);
    }

    // As it was before the first change.
    std::optional<Sky> saved;
};

}  // namespace orvale::inline BV::inline Tessaryn

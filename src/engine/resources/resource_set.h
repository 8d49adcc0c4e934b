#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/plot/plot_data.h"
#include "engine/resources/media_data.h"
#include "runtime/graphics/texture.h"

namespace orvale::inline BV::inline Tessaryn {

// What the loaders read from a scenario's files, whether for the registry or for a lesson that is preloaded.
class ResourceSet {
public:
    // In load order; the first starts the scenario.
    const std::vector<Data::Plot>& Plots() const { return plots; }
    void SetPlotObject(std::vector<Data::Plot> meltPlots) { plots = std::move(meltPlots); }

    std::vector<Data::Video> videos;
    std::vector<Data::InnerSound> sounds;
    // Sounds that go by their file names.
    std::vector<std::shared_ptr<AudioClip>> clips;
    // Pictures for the 360-degree sphere.
    std::vector<TexturePtr> earths;

private:
    std::vector<Data::Plot> plots;
};

}  // namespace orvale::inline BV::inline Tessaryn

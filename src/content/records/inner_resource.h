#pragma once

#include <vector>

#include "content/records/resource_list.h"
#include "content/records/scenario.h"
#include "engine/resources/resource_set.h"
#include "runtime/graphics/sprite.h"
#include "runtime/scene/component.h"

namespace orvale::inline BV::inline Tessaryn {

// One content of a lesson, loaded ahead and copied into the registry when its turn comes.
class InnerResource : public Component, public ResourceSet {
public:
    JsonScenario scenario;
    JsonResource resource;
    std::vector<SpritePtr> simples;
    std::vector<SpritePtr> sliced;
    std::vector<SpritePtr> tiled;
};

}  // namespace orvale::inline BV::inline Tessaryn

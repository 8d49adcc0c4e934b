#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/ordered_map.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/mesh_renderer.h"

namespace orvale::inline BV::inline Tessaryn {

// On a model instance: finds its parts, the instance's own node included, by their names in lower case. The parts are
// listed at the first question, parents before children; one that is added later is not seen.
class ModelObject : public Component {
public:
    // The renderers of one part: one for each of its materials, in order.
    using MaterialSlots = std::vector<MeshRenderer*>;

    // Without a name, those of every part, grouped by name.
    std::vector<Node*> GetSceneObjects(const std::optional<std::string>& name = std::nullopt);
    std::vector<MaterialSlots> GetMeshRenderers(const std::optional<std::string>& name = std::nullopt);
    std::vector<Light*> GetLights(const std::optional<std::string>& name = std::nullopt);

    // Each runs the action on what its getter above finds.
    void ExecuteSceneObjectAction(const std::optional<std::string>& name, std::invocable<Node&> auto action) {
        for (Node* part : GetSceneObjects(name)) action(*part);
    }
    void ExecuteMeshRendererAction(const std::optional<std::string>& name, std::invocable<MaterialSlots&> auto action) {
        for (MaterialSlots& slots : GetMeshRenderers(name)) action(slots);
    }
    void ExecuteLightAction(const std::optional<std::string>& name, std::invocable<Light&> auto action) {
        for (Light* light : GetLights(name)) action(*light);
    }

    // Empty for an instance that no command can reach.
    std::string modelId;
    Event<ModelObject&> OnDestroyEvent;

private:
    using Table = OrderedMap<std::string, std::vector<Ref<Node>>>;

    void OnDestroy() override { OnDestroyEvent.Raise(*this); }
    std::vector<Node*> Select(const Table& table, const std::optional<std::string>& name);
    void Initialize();

    Table sceneObjects;
    Table renderers;
    Table lights;
    bool initialize = false;
};

}  // namespace orvale::inline BV::inline Tessaryn

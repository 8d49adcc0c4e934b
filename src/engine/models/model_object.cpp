/*
 * Answers questions about a model's parts from three tables that one walk over the instance fills.
 * Each getter goes through Select, which starts that walk if need be and picks the parts; the
 * renderers and lights are then read from the parts as they are now.
 */
#include "engine/models/model_object.h"

#include "platform/text/letter_case.h"

namespace orvale::inline BV::inline Tessaryn {

std::vector<Node*> ModelObject::GetSceneObjects(const std::optional<std::string>& name) {
    return Select(sceneObjects, name);
}

std::vector<ModelObject::MaterialSlots> ModelObject::GetMeshRenderers(const std::optional<std::string>& name) {
    std::vector<MaterialSlots> found;
    for (Node* part : Select(renderers, name)) {
        MaterialSlots& slots = found.emplace_back(part->FindAll<MeshRenderer>(Lookup::IncludeInactive));
        // Drops renderers on nodes below the part, so that an index into the slots counts this
        // part's materials alone.
        std::erase_if(slots, [part](const MeshRenderer* slot) { return &slot->GetNode() != part; });
    }
    return found;
}

std::vector<Light*> ModelObject::GetLights(const std::optional<std::string>& name) {
    std::vector<Light*> found;
    for (const Node* part : Select(lights, name)) found.push_back(part->Get<Light>());
    return found;
}

std::vector<Node*> ModelObject::Select(const Table& table, const std::optional<std::string>& name) {
    // The flag is set before the walk, which thus runs once. `table` refers to a member, so it
    // shows what Initialize has just filled in.
    if (!std::exchange(initialize, true)) Initialize();
    std::vector<Node*> selected;
    for (const auto& [key, parts] : table) {
        // Compared exactly with a lower-case key: "Wheel" finds nothing, "wheel" does.
        if (name && key != *name) continue;
        for (const Ref<Node>& part : parts) {
            // A part destroyed since the walk is left out.
            if (part) selected.push_back(part.Get());
        }
    }
    return selected;
}

void ModelObject::Initialize() {
    GetNode().Search(Lookup::IncludeInactive, [this](Node& part) {
        const std::string key = ToLower(part.Name());
        sceneObjects[key].emplace_back(part);
        if (part.Get<MeshRenderer>()) renderers[key].emplace_back(part);
        if (part.Get<Light>()) lights[key].emplace_back(part);
        return false;
    });
}

}  // namespace orvale::inline BV::inline Tessaryn

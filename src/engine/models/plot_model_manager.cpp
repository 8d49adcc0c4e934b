/*
 * Keeps a plot's model instances in a map from id to instances. Create builds an instance and
 * hands it to Entry, which lists it and subscribes to its end, so that Remove takes it out however
 * it is destroyed. An id stays in the map only while it has an instance. The free functions at the
 * end ask the current plot's manager and find nothing when there is none.
 */
#include "engine/models/plot_model_manager.h"

#include <algorithm>
#include <iterator>

#include "engine/ui/ui_panel.h"

namespace orvale::inline BV::inline Tessaryn {

ModelObject& PlotModelManager::Create(const std::string& modelId, const ModelData& model, Pose pose,
                                      const std::string& parentId) {
    const std::vector<ModelObject*> parents = Get(parentId);
    const bool nested = !parents.empty() && !TooDeepToNest(parents.front()->GetNode());
    Node& node = (nested ? parents.front()->GetNode() : GetNode()).AddChild(model.name);
    model.BuildOn(node);
    // Set in world terms after the node has its parent: under a parent at x = 2, a pose with x = 5
    // still stands at 5.
    node.SetPosition(pose.position);
    node.SetRotation(pose.rotation);
    ModelObject& instance = node.Add<ModelObject>();
    // Must come before Entry, which passes over an instance with an empty id.
    instance.modelId = modelId;
    Entry(instance);
    return instance;
}

void PlotModelManager::Entry(ModelObject& model) {
    if (model.modelId.empty()) return;
    std::vector<ModelObject*>& models = pairs[model.modelId];
    // A second entry would list the instance twice and subscribe to it again.
    if (std::ranges::find(models, &model) != models.end()) return;
    model.OnDestroyEvent.Subscribe(*this, [this](const ModelObject& destroyed) { Remove(destroyed); });
    models.push_back(&model);
}

std::vector<ModelObject*> PlotModelManager::Get(const std::string& modelId) const {
    const auto found = pairs.find(modelId);
    return found != pairs.end() ? found->second : std::vector<ModelObject*>();
}

void PlotModelManager::Delete(const std::string& modelId) {
    // Execute goes over the copy that Get returns, because a destroyed instance calls Remove,
    // which changes the stored list and may erase the id.
    Execute(modelId, [](const ModelObject& model) { model.GetNode().Destroy(); });
    pairs.erase(modelId);
}

// Delete gets a copy of the key, since it still needs the id after the map entry that held it is
// gone.
void PlotModelManager::Clear() {
    while (!pairs.empty()) Delete(std::string(pairs.begin()->first));
}

void PlotModelManager::Remove(const ModelObject& model) {
    // Looks under the id that the instance has now, so modelId must not change after Entry.
    const auto found = pairs.find(model.modelId);
    if (found == pairs.end()) return;
    std::erase(found->second, &model);
    if (found->second.empty()) pairs.erase(found);
}

std::vector<ModelObject*> PlotModels(const std::string& modelId) {
    const PlotModelManager* manager = PlotModelManager::Instance();
    return manager ? manager->Get(modelId) : std::vector<ModelObject*>();
}

std::vector<Node*> PlotModelParts(const std::string& modelId, const std::optional<std::string>& name) {
    std::vector<Node*> parts;
    for (ModelObject* model : PlotModels(modelId)) {
        if (name) {
            model->ExecuteSceneObjectAction(name, [&](Node& part) { parts.push_back(&part); });
        } else {
            parts.push_back(&model->GetNode());
        }
    }
    return parts;
}

}  // namespace orvale::inline BV::inline Tessaryn

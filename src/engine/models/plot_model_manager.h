#pragma once

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/models/model_object.h"
#include "engine/plot/plot_object_manager.h"
#include "platform/model/model_data.h"

namespace orvale::inline BV::inline Tessaryn {

// The model instances of a plot by id; several may share one.
class PlotModelManager : public PlotObjectManager<PlotModelManager> {
public:
    static constexpr const char* kName = "PlotModelManager";

    // At that pose in the world, under the first instance of `parentId` when there is one.
    ModelObject& Create(const std::string& modelId, const ModelData& model, Pose pose,
                        const std::string& parentId = "");
    // Nothing for an instance without an id.
    void Entry(ModelObject& model);

    bool Contains(const std::string& modelId) const { return pairs.contains(modelId); }
    // In order of creation.
    std::vector<ModelObject*> Get(const std::string& modelId) const;

    void Execute(const std::string& modelId, std::invocable<ModelObject&> auto action) const {
        for (ModelObject* model : Get(modelId)) action(*model);
    }
    void Delete(const std::string& modelId);
    void Clear();

private:
    void Remove(const ModelObject& model);

    std::map<std::string, std::vector<ModelObject*>> pairs;
};

// The current plot's instances of that id.
std::vector<ModelObject*> PlotModels(const std::string& modelId);
// Their parts of that name, or without a name their own nodes.
std::vector<Node*> PlotModelParts(const std::string& modelId, const std::optional<std::string>& name);

}  // namespace orvale::inline BV::inline Tessaryn

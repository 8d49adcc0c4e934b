/*
 * Lists the built-in assets by name for the getters that look one up. Models and reflections are
 * listed anew at each call, while materials are copied at the first call and the same copies are
 * handed out from then on.
 */
#include "engine/models/model_manager.h"

#include <functional>

#include "engine/resources/inner_resource_manager.h"
#include "platform/text/letter_case.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

const BuiltInAssets& BuiltIn() {
    return InnerResourceManager::Instance().builtIn;
}

}  // namespace

ModelManager::Table<const ModelData*> ModelManager::GetModelData() const {
    Table<const ModelData*> table;
    for (const ModelData& model : BuiltIn().models) table[ToLower(model.name)] = &model;
    return table;
}

ModelManager::Table<MaterialPtr> ModelManager::GetMaterialData() {
    if (innerMaterials.empty()) {
        for (const MaterialPtr& original : BuiltIn().materials)
            innerMaterials[ToLower(original->name)] = std::make_shared<Material>(*original);
    }
    // Returned by value: looking up an unknown name with [] adds its null entry to the caller's
    // table, not to innerMaterials.
    return innerMaterials;
}

ModelManager::Table<TexturePtr> ModelManager::GetReflectionData() const {
    Table<TexturePtr> table;
    for (const TexturePtr& cube : BuiltIn().reflections) table[ToLower(cube->name)] = cube;
    return table;
}

}  // namespace orvale::inline BV::inline Tessaryn

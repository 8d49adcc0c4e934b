#pragma once

#include <map>
#include <string>

#include "platform/model/model_data.h"

namespace orvale::inline BV::inline Tessaryn {

// The built-in models, materials and cubes by their names in lower case, reached as Common::Instance().Model. Each is
// none for an unknown name; of two with one name, the later counts.
class ModelManager : public Component {
public:
    template <class Asset>
    using Table = std::map<std::string, Asset>;

    const ModelData* GetModel(const std::string& name) const { return GetModelData()[name]; }
    // The one copy that all plots share.
    MaterialPtr GetMaterial(const std::string& name) { return GetMaterialData()[name]; }
    TexturePtr GetReflection(const std::string& name) const { return GetReflectionData()[name]; }

    Table<const ModelData*> GetModelData() const;
    Table<MaterialPtr> GetMaterialData();
    Table<TexturePtr> GetReflectionData() const;

private:
    Table<MaterialPtr> innerMaterials;
};

}  // namespace orvale::inline BV::inline Tessaryn

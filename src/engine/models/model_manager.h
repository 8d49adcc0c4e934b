#pragma once

#include <map>
#include <string>

#include "platform/model/model_data.h"

namespace orvale::inline BV::inline Tessaryn {

// The built-in models, materials and cubes by their names in lower case, reached as Common::Instance().Model. Each is
// none for an unknown name; of two with one name, the later counts.
class ModelManager : public Component {
public:
    const ModelData* GetModel(const std::string& name) const;
    // The one copy that all plots share.
    MaterialPtr GetMaterial(const std::string& name);
    TexturePtr GetReflection(const std::string& name) const;

private:
    std::map<std::string, MaterialPtr> innerMaterials;
};

}  // namespace orvale::inline BV::inline Tessaryn

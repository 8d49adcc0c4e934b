#include "engine/models/model_manager.h"

#include <functional>

#include "engine/resources/inner_resource_manager.h"
#include "platform/text/letter_case.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

const BuiltInAssets& BuiltIn() {
    return InnerResourceManager::Instance().builtIn;
}

template <class Asset, class Name>
const Asset* FindLast(const std::vector<Asset>& assets, Name nameOf, const std::string& wanted) {
    const Asset* found = nullptr;
    for (const Asset& asset : assets) {
        if (ToLower(std::invoke(nameOf, asset)) == wanted) found = &asset;
    }
    return found;
}

}  // namespace

const ModelData* ModelManager::GetModel(const std::string& name) const {
    return FindLast(BuiltIn().models, &ModelData::name, name);
}

MaterialPtr ModelManager::GetMaterial(const std::string& name) {
    const MaterialPtr* original = FindLast(BuiltIn().materials, &Material::name, name);
    if (!original) return nullptr;
    MaterialPtr& copy = innerMaterials[name];
    if (!copy) copy = std::make_shared<Material>(**original);
    return copy;
}

TexturePtr ModelManager::GetReflection(const std::string& name) const {
    const TexturePtr* cube = FindLast(BuiltIn().reflections, &Texture::name, name);
    return cube ? *cube : nullptr;
}

}  // namespace orvale::inline BV::inline Tessaryn

#include "content/theme/texture_ref.h"

#include "runtime/scene/world.h"

namespace orvale {

TextureRef& TextureRef::Get() {
    return State<TextureRef>();
}

void TextureRef::SetTexture(const std::string& name, TexturePtr texture) {
    // The next theme finds the item again by this name.
    texture->name = name;
    textureMap.insert_or_assign(name, std::move(texture));
}

TexturePtr TextureRef::GetTexture(const std::string& searchName) const {
    const auto found = textureMap.find(searchName);
    return found == textureMap.end() ? nullptr : found->second;
}

}  // namespace orvale

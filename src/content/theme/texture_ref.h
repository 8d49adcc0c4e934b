#pragma once

#include <map>
#include <string>

#include "runtime/graphics/texture.h"

namespace orvale {

// The pictures of the account's brand theme, by the names of the pictures that they replace.
class TextureRef {
public:
    static TextureRef& Get();

    void Initilize() { textureMap.clear(); }
    // Replaces one of the same name.
    void SetTexture(const std::string& name, TexturePtr texture);
    // Null when the theme has none of exactly that name.
    TexturePtr GetTexture(const std::string& searchName) const;

private:
    std::map<std::string, TexturePtr> textureMap;
};

}  // namespace orvale

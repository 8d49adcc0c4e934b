#pragma once

#include <map>
#include <string>
#include <string_view>

#include "runtime/graphics/mesh_renderer.h"

namespace orvale::inline BV::inline Tessaryn {

// The 360-degree backdrop around the viewer.
class Earth : public Component {
public:
    using TextureTable = std::map<std::string, TexturePtr, std::less<>>;

    // The loaded scenario's sphere textures by their names in lower case; of two with one name, the later counts.
    static TextureTable Textures();

    bool Show() const { return meshRenderer->Enabled(); }
    void SetShow(bool value) { meshRenderer->SetEnabled(value); }
    orvale::Material& Material() const { return meshRenderer->OwnMaterial(); }

    // A name that Textures lacks changes nothing.
    void SetTexture(std::string_view name);
    void SetTexture(TexturePtr texture) { Material().texture = std::move(texture); }

    // Euler angles in the world.
    Vec3 GetAngles() const { return GetNode().Euler(); }
    void SetAngles(Vec3 degrees) { GetNode().SetEuler(degrees); }

    Color GetColor() const { return Material().color; }
    void SetColor(Color tint) { Material().color = tint; }
    // A text that is no colour changes nothing.
    void SetColor(std::string_view htmlString);

    // Back to the default picture, untinted.
    void Clear();

protected:
    void OnCreate() override;

private:
    Ref<MeshRenderer> meshRenderer;
    TexturePtr defaultTexture;
};

}  // namespace orvale::inline BV::inline Tessaryn

/*
 * Replaces the pictures of components on the same node with theme textures found in TextureRef by
 * name. A node whose component, picture or theme texture is missing keeps what it shows.
 */
#include "content/theme/changers.h"

#include "content/theme/texture_ref.h"
#include "runtime/graphics/mesh_renderer.h"
#include "runtime/scene/node.h"
#include "runtime/ui/image.h"

namespace orvale {
namespace {

TexturePtr ThemeTextureFor(const TexturePtr& shown) {
    return shown ? TextureRef::Get().GetTexture(shown->name) : nullptr;
}

// As much of the texture's lower left corner as the old sprite covered, or all there is of a smaller texture.
SpritePtr OnTexture(Sprite sprite, TexturePtr texture) {
    const Vec2 whole(texture->Width(), texture->Height());
    // In a texture of 100 by 80, an old region of 60 by 50 becomes (0, 30) to (60, 80), as y grows
    // downwards. A texture of 40 by 40 is used whole.
    const Vec2 size = glm::min(sprite.region.Size(), whole);
    sprite.region = {{0, whole.y - size.y}, {size.x, whole.y}};
    sprite.texture = std::move(texture);
    // The new sprite is a changed copy that keeps the old name, so a later Initialize looks up the
    // same picture.
    return std::make_shared<Sprite>(std::move(sprite));
}

}  // namespace

void ImageChanger::Initialize() {
    Image* image = GetNode().Get<Image>();
    if (!image || !image->sprite) return;
    if (TexturePtr texture = TextureRef::Get().GetTexture(image->sprite->name)) {
        image->sprite = OnTexture(*image->sprite, std::move(texture));
    }
}

void RawImageChanger::OnCreate() {
    RawImage* rawImage = GetNode().Get<RawImage>();
    if (!rawImage) return;
    if (TexturePtr texture = ThemeTextureFor(rawImage->texture)) rawImage->texture = std::move(texture);
}

void MaterialChanger::Initialize() {
    MeshRenderer* meshRenderer = GetNode().Get<MeshRenderer>();
    if (!meshRenderer || !meshRenderer->SharedMaterial()) return;
    if (TexturePtr texture = ThemeTextureFor(meshRenderer->SharedMaterial()->texture)) {
        // The shared material is only read; the texture is set through OwnMaterial.
        meshRenderer->OwnMaterial().texture = std::move(texture);
    }
}

}  // namespace orvale

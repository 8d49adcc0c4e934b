/*
 * Shows the backdrop on a sphere seen from inside, through the one material of its renderer.
 * OnCreate makes that renderer first, since colour and texture are set through it, and ends with
 * Clear to apply the defaults. Textures builds its table anew on each call, so a lookup sees the
 * pictures loaded at that moment.
 */
#include "engine/graphics/earth.h"

#include "engine/resources/inner_resource_manager.h"
#include "engine/ui/ui_metrics.h"
#include "platform/text/letter_case.h"
#include "runtime/core/log.h"
#include "runtime/ui/shapes.h"

namespace orvale::inline BV::inline Tessaryn {

void Earth::OnCreate() {
    GetNode().SetLocalScale(Vec3(UIMetrics::kSphereRadius));
    meshRenderer = GetNode().Add<MeshRenderer>(InsideOutSphere(), nullptr, DrawLayer::Sphere);
    defaultTexture = BackdropTexture();
    Clear();
}

Earth::TextureTable Earth::Textures() {
    TextureTable table;
    for (const TexturePtr& texture : InnerResourceManager::Instance().earths) table[ToLower(texture->name)] = texture;
    return table;
}

void Earth::SetTexture(std::string_view name) {
    const TextureTable textures = Textures();
    const auto found = textures.find(name);
    if (found == textures.end()) return;
    // A TexturePtr picks the other overload, so this is no recursion.
    SetTexture(found->second);
    Log::Debug("Textures.Count : {}", textures.size());
}

void Earth::SetColor(std::string_view htmlString) {
    if (const auto tint = ParseColor(htmlString)) SetColor(*tint);
}

void Earth::Clear() {
    SetColor(kWhite);
    SetTexture(defaultTexture);
}

}  // namespace orvale::inline BV::inline Tessaryn

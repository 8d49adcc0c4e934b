#include "engine/graphics/earth.h"

#include <algorithm>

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

void Earth::SetTexture(std::string_view name) {
    const auto& textures = InnerResourceManager::Instance().earths;
    // Of two with one name, the later counts.
    const auto found = std::find_if(textures.rbegin(), textures.rend(),
                                    [name](const TexturePtr& texture) { return ToLower(texture->name) == name; });
    if (found == textures.rend()) return;
    SetTexture(*found);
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

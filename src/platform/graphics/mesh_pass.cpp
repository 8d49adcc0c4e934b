/*
 * Draws the sky and one layer of a sorted draw list at a time, for one view. DrawLayerOf picks the
 * layer's meshes, and for models it also sets up depth testing and puts off the translucent ones.
 * Draw then chooses the program, fills in its uniforms and sets the winding, culling and blending
 * for each mesh. Bind uploads a mesh when it is first drawn and keeps the copy on the mesh itself,
 * so later frames only bind it.
 */
#include "platform/graphics/mesh_pass.h"

#include <algorithm>

#include "platform/graphics/gl_state.h"

namespace orvale {
namespace {

struct MeshCopy : DeviceResource {
    MeshCopy(const GlBinPtr& bin, const Mesh& mesh)
        : bin(bin), layout(bin, GlKind::VertexArray), vertices(bin, GlKind::Buffer), indices(bin, GlKind::Buffer) {
        // A vertex array records the index buffer bound while it is current, and each attribute
        // records the vertex buffer bound when it is set. So the layout is bound first and the
        // buffers are filled before the attributes.
        glBindVertexArray(layout.Name());
        FillBuffer(GL_ARRAY_BUFFER, vertices, mesh.vertices, GL_STATIC_DRAW);
        FillBuffer(GL_ELEMENT_ARRAY_BUFFER, indices, mesh.indices, GL_STATIC_DRAW);
        SetAttribute<MeshVertex>(0, 3, offsetof(MeshVertex, position));
        SetAttribute<MeshVertex>(1, 2, offsetof(MeshVertex, uv));
        SetAttribute<MeshVertex>(2, 3, offsetof(MeshVertex, normal));
    }

    // Tells which context the copy belongs to; Bind compares it with its own.
    GlBinPtr bin;
    GlObject layout;
    GlObject vertices;
    GlObject indices;
};

Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

// Narrows the texture transform to one eye's half of a stereo picture. With LeftRight, scale 1 and
// offset 0, `halved` is (1, 0) and `share` (0.5, 1): the left eye gets (0.5, 1, 0, 0) and the
// right eye (0.5, 1, 0.5, 0).
Vec4 UvScaleAndOffset(const Material& material, Eye eye) {
    const Vec2 halved(material.stereo == StereoLayout::LeftRight, material.stereo == StereoLayout::TopBottom);
    const Vec2 share = 1.f - halved / 2.f;
    const Vec2 corner = eye == Eye::Right ? halved / 2.f : Vec2(0);
    return Vec4(material.textureScale * share, material.textureOffset * share + corner);
}

}  // namespace

MeshPass::MeshPass(GlBinPtr bin, Shaders& shaders, TextureStore& textures)
    : bin(bin), shaders(shaders), textures(textures), noVertices(bin, GlKind::VertexArray) {}

void MeshPass::DrawSky(const RenderView& view) {
    if (!textures.BindCube(State<Sky>().box.get())) return;
    const Vec2 half = view.viewpoint.frustum.Size() / 2.f;
    // Takes (x, y, 1), with x and y from -1 to 1, to the frustum's centre plus x and y times its
    // half size, at depth 1. The head's rotation then turns that into a direction in the world.
    const glm::mat3 toFrustum({half.x, 0, 0}, {0, half.y * view.UpSign(), 0}, {view.viewpoint.frustum.Centre(), 1});
    shaders.Use(ShaderKind::Sky, Sampling::White)
        .Set("toDirection", glm::mat3_cast(view.viewpoint.pose.rotation) * toFrustum);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(noVertices.Name());
    // No attributes are enabled, so the shader can place the three corners only by their index.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void MeshPass::DrawLayerOf(const DrawList& list, DrawLayer layer, const RenderView& view) {
    // A binary search, which relies on the list being sorted by layer.
    const auto draws = std::ranges::equal_range(list.meshes, layer, {}, &MeshDraw::layer);
    if (draws.empty()) return;
    if (layer != DrawLayer::Models) {
        for (const MeshDraw& draw : draws) Draw(draw, list.lights, view);
        return;
    }

    // Models are hidden only by one another, not by depth left over from an earlier pass. The
    // clear obeys the depth mask, which is one reason to turn the mask on again below.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    translucent.clear();
    for (const MeshDraw& draw : draws) {
        if (draw.material->color.a < 1) {
            translucent.push_back(&draw);
        } else {
            Draw(draw, list.lights, view);
        }
    }
    // Ascending by sort order, then from far to near: distances 5 and 2 become -5 and -2, so the
    // farther one is drawn first. Distance is taken to the mesh's origin, and ties keep the order
    // of the list.
    std::ranges::stable_sort(translucent, {}, [&](const MeshDraw* draw) {
        return std::pair(draw->sortOrder, -glm::distance(Vec3(draw->transform[3]), view.viewpoint.pose.position));
    });
    // Translucent meshes are still tested against the solid ones, but write no depth that would
    // hide what is blended after them.
    glDepthMask(false);
    for (const MeshDraw* draw : translucent) Draw(*draw, list.lights, view);
    glDepthMask(true);
    glDisable(GL_DEPTH_TEST);
}

void MeshPass::Draw(const MeshDraw& draw, std::span<const Light* const> lights, const RenderView& view) {
    const Material& material = *draw.material;
    // Sampling a texture while drawing into it is undefined in GL, so a mesh that shows the view's
    // own target is left out.
    if (material.color.a <= 0 || draw.mesh->indices.empty() || view.DrawsInto(material.texture.get())) return;

    const bool lit = material.shading == Material::Shading::Lit;
    const auto [program, opaque] = textures.Bind(lit ? ShaderKind::Lit : ShaderKind::Unlit, material.texture.get());
    program.Set("toClip", view.WorldToClip(draw.layer) * draw.transform);
    program.Set("color", material.color);
    program.Set("uvScaleAndOffset", UvScaleAndOffset(material, view.viewpoint.eye));
    if (lit) SetLighting(program, draw, lights, view);

    // A mirroring transform reverses the winding, and so does a view with a negative up sign; both
    // together cancel out. A scale of (-1, 1, 1) has determinant -1, which gives GL_CCW when the
    // sign is 1 and GL_CW when it is -1.
    const bool mirrored = glm::determinant(glm::mat3(draw.transform)) * view.UpSign() < 0;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    SetCapability(GL_CULL_FACE, material.sides == Material::Sides::Front);
    SetCapability(GL_BLEND, !opaque || material.color.a < 1);
    Bind(*draw.mesh);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
}

void MeshPass::SetLighting(Program& program, const MeshDraw& draw, std::span<const Light* const> lights,
                           const RenderView& view) {
    program.Set("toWorld", draw.transform);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them.
    program.Set("normalToWorld", glm::transpose(glm::inverse(glm::mat3(draw.transform))));
    program.Set("emission", Rgb(draw.material->emission));
    program.Set("metallic", draw.material->metallic);
    program.Set("smoothness", draw.material->smoothness);
    program.Set("eye", view.viewpoint.pose.position);

    const Sky& sky = State<Sky>();
    program.Set("ambient", Rgb(sky.ambient) * sky.ambientIntensity);
    // Without a cube map to bind, zero intensity switches the reflection off.
    program.Set("reflectionIntensity", textures.BindCube(sky.reflection.get()) ? sky.reflectionIntensity : 0.f);

    std::array<Vec4, kMostLights> places{};
    std::array<Vec4, kMostLights> colors{};
    int count = 0;
    for (const Light* light : lights) {
        const bool point = light->kind == Light::Kind::Point;
        // The first kMostLights usable lights win and the rest are ignored. Point lights without a
        // range are skipped, which leaves a fourth component of 0 to mean a directional light.
        if (count == kMostLights || (point && light->range <= 0)) continue;
        // A point light gives its position and range; any other gives the direction towards the
        // light, hence the minus.
        places[count] = point ? Vec4(light->GetNode().Position(), light->range) : Vec4(-light->GetNode().Forward(), 0);
        colors[count++] = Vec4(Rgb(light->color) * light->intensity, 1);
    }
    program.Set("lightCount", count);
    program.Set("lightPlaces", places.data(), kMostLights);
    program.Set("lightColors", colors.data(), kMostLights);
}

void MeshPass::Bind(const Mesh& mesh) {
    const auto* copy = static_cast<const MeshCopy*>(mesh.deviceCopy.get());
    // A copy from another context is replaced, and its objects go to the bin they came from.
    // Changes to the mesh's arrays are not noticed here.
    if (!copy || copy->bin != bin) mesh.deviceCopy = std::make_unique<MeshCopy>(bin, mesh);
    glBindVertexArray(static_cast<const MeshCopy&>(*mesh.deviceCopy).layout.Name());
}

}  // namespace orvale

#pragma once

#include "runtime/graphics/draw_layer.h"
#include "runtime/graphics/material.h"
#include "runtime/graphics/mesh.h"
#include "runtime/scene/shown_set.h"

namespace orvale {

// Draws a mesh at its node.
class MeshRenderer : public ShownSet<MeshRenderer> {
public:
    MeshRenderer(MeshPtr mesh, MaterialPtr material, DrawLayer layer = DrawLayer::Models)
        : mesh(std::move(mesh)), layer(layer), material(std::move(material)) {}

    // Changing this one changes every renderer that shares it.
    const MaterialPtr& SharedMaterial() const { return material; }
    void SetSharedMaterial(MaterialPtr value) {
        material = std::move(value);
        ownsMaterial = false;
    }
    // A copy for this renderer alone, made on first use.
    Material& OwnMaterial() {
        if (!std::exchange(ownsMaterial, true))
            material = std::make_shared<Material>(material ? *material : Material{});
        return *material;
    }

    MeshPtr mesh;
    DrawLayer layer;
    // Within a layer, the lower is drawn first.
    int sortOrder = 0;

private:
    MaterialPtr material;
    bool ownsMaterial = false;
};

}  // namespace orvale

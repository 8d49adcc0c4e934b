#pragma once

#include "runtime/scene/component.h"

// Each marks the picture on its own node as themable: the theme's picture of the same name takes its place. Add the
// changer after the component that shows the picture.
namespace orvale {

// For an Image, by the name of its sprite.
class ImageChanger : public Component {
public:
    void Initialize();

private:
    void OnCreate() override { Initialize(); }
};

// For a RawImage, by the name of its texture. It swaps only as it is created.
class RawImageChanger : public Component {
private:
    void OnCreate() override;
};

// For a MeshRenderer, by the name of its material's texture.
class MaterialChanger : public Component {
public:
    void Initialize();

private:
    void OnCreate() override { Initialize(); }
};

}  // namespace orvale

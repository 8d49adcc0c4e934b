#include "frontend/tablet/camera_buttons.h"

#include "runtime/ui/widgets.h"

namespace orvale {
namespace {

constexpr float kSide = Theme::kControlHeight;
constexpr float kPitch = kSide + Theme::kGap;
constexpr float kInset = Theme::kGap + kSide / 2;

Node& AddLayer(Node& root, std::string name) {
    Node& layer = root.AddChild(std::move(name));
    layer.Stretch();
    return layer;
}

// Counted upwards from the lower right corner.
Button& AddCornerButton(Node& layer, std::string name, Icon icon, float place) {
    Button& button = AddIconButton(layer, std::move(name), {{-kInset, kInset + place * kPitch}, Vec2(kSide)}, icon);
    button.GetNode().SetAnchors({1, 0}, {1, 0});
    return button;
}

}  // namespace

CameraButtons CameraButtons::Build() {
    Node& root = Node::Create("CameraButtons");
    root.Add<Canvas>(DrawLayer::FixedUi, Space::Screen);

    Node& modes = AddLayer(root, "buttonCanvas");
    Node& viewer = AddLayer(root, "viewerCanvas");
    Node& divider = AddBox(viewer, "Divider", {{}, {Theme::kEdgeWidth, 0}});
    divider.SetAnchors({0.5f, 0}, {0.5f, 1});
    divider.Add<Image>().color = Theme::kPanelEdge;
    viewer.SetActive(false);

    return {.root = root,
            .buttonCanvas = modes,
            .initializeButton = AddCornerButton(modes, "initializeButton", Icon::Recentre, 0),
            .gyroButton = AddCornerButton(modes, "CameraModeButton", Icon::Refresh, 1),
            .goggleButton = AddCornerButton(modes, "CameraModeButton_Goggle", Icon::Goggles, 2),
            .cameraMoveSwitch = AddCornerButton(modes, "CameraMoveSwitch", Icon::Camera, 3),
            .viewerCanvas = viewer,
            .viewerCloseButton = AddCornerButton(viewer, "ViewerCloseButton", Icon::Close, 0)};
}

}  // namespace orvale

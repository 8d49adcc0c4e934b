#include <gtest/gtest.h>

#include "runtime/graphics/mesh_renderer.h"
#include "runtime/ui/widgets.h"
#include "tests/support/screen.h"

namespace orvale {
namespace {

class RenderTest : public testing::Test, public ScreenWorld {
protected:
    Camera& camera = AddCamera();
};

TEST_F(RenderTest, ShowsEveryWidgetAndIcon) {
    Node::Create("Backdrop")
        .Add<MeshRenderer>(InsideOutSphere(), std::make_shared<Material>(Material{.texture = BackdropTexture()}),
                           DrawLayer::Sphere);
    Node& panel = AddPanel(AddWorldCanvas(Node::Create("Root"), "Canvas", 2), "Panel", {{}, {1600, 1000}});
    AddLabel(panel, "Title", {{0, 430}, {1500, 60}}, "シナリオを選択してください Orvale", TextRole::Title);
    AddLabel(panel, "Body", {{-380, 320}, {740, 120}},
             "研修が始まるまで、そのままお待ちください。<color=#FBBF24>警告</color>：議事録の鬱憤 The quick brown fox, "
             "café ✓ ก",
             TextRole::Body, TextAnchor::UpperLeft);
    AddLabel(panel, "Caption", {{380, 360}, {700, 40}}, "ダウンロード済み 12 / 48 件", TextRole::Caption);
    AddLabel(panel, "Outlined", {{380, 300}, {700, 50}}, "縁取りのある見出し", TextRole::Heading).outlineWidth = 0.08f;
    AddButton(panel, "Normal", {{-610, 190}, {280, 72}}, "キャンセル");
    AddButton(panel, "Primary", {{-305, 190}, {280, 72}}, "開始", ButtonKind::Primary, Icon::Play);
    AddButton(panel, "Danger", {{0, 190}, {280, 72}}, "削除", ButtonKind::Danger, Icon::Trash);
    AddButton(panel, "Dwelt", {{305, 190}, {280, 72}}, "注視中").SetDwell(0.6f);
    AddButton(panel, "Disabled", {{610, 190}, {280, 72}}, "無効").SetInteractable(false);
    AddToggle(panel, "Off", {{-610, 90}, {280, 72}}, "保存しない");
    AddToggle(panel, "On", {{-305, 90}, {280, 72}}, "保存する").SetOn(true);
    AddSlider(panel, "Slider", {{80, 90}, {400, 72}}).SetValue(0.4f);
    AddProgressBar(panel, "Progress", {{550, 90}, {400, 16}}).SetFraction(0.7f);
    AddInputField(panel, "Empty", {{-510, -10}, {480, 72}}, "ユーザー名");
    AddInputField(panel, "Masked", {{0, -10}, {480, 72}}, "", InputField::Echo::Masked).SetText("secret");
    InputField& focused = AddInputField(panel, "Focused", {{510, -10}, {480, 72}}, "");
    focused.SetText("trainee01");
    focused.Focus();
    Node& raised = AddPanel(panel, "Raised", {{0, -270}, {1500, 360}}, PanelKind::Raised);
    for (int i = 0; i <= static_cast<int>(Icon::Warning); ++i) {
        const float x = -665 + 95 * (i % 15);
        AddIcon(raised, "Icon", {{x, 120 - 80 * (i / 15)}, Vec2(64)}, static_cast<Icon>(i));
        AddIconButton(raised, "Button", {{x, -40 - 80 * (i / 15)}, Vec2(72)}, static_cast<Icon>(i));
    }
    RunFrames(2);
    SaveScreenshot("widgets.png");
}

}  // namespace
}  // namespace orvale

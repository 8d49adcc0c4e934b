/*
 * Draws small scenes and compares single pixels of the screenshots with the colours expected
 * there. The helpers build nodes in the current world, so a world has to exist before they are
 * called; RenderTest brings one along with a camera. Much rests on a picture with a different
 * colour in each quarter, which gives away mirroring, turning and cropping. A test card of sphere,
 * panel and glyph is checked both off screen and in a real window, which also gets mouse and
 * keyboard input.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/device/background_jobs.h"
#include "platform/image/image_codec.h"
#include "platform/store/files.h"
#include "platform/text/system_typeface.h"
#include "platform/window/window_device.h"
#include "runtime/graphics/mesh_renderer.h"
#include "runtime/ui/pointer.h"
#include "runtime/ui/widgets.h"
#include "tests/support/required.h"
#include "tests/support/screen.h"
#include "tests/support/virtual_display.h"

namespace orvale {
namespace {

// The world is a base class and so is complete before the camera member is added to it.
class RenderTest : public testing::Test, public ScreenWorld {
protected:
    Camera& camera = AddCamera();
};

constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};
constexpr Color kYellow{1, 1, 0};

// Red and green above, blue and yellow below.
Bitmap Quarters(int width = 64, int height = 64) {
    Bitmap bitmap = Bitmap::Blank(width, height, PixelFormat::Rgb8);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool lower = y >= height / 2;
            // Red belongs to the upper left and, as part of yellow, to the lower right, where both
            // flags agree. In a 64 by 64 picture, x 10 and y 50 give right false and lower true,
            // hence 0, 0, 255: blue.
            bitmap.At(x, y)[0] = right == lower ? 255 : 0;
            bitmap.At(x, y)[1] = right ? 255 : 0;
            bitmap.At(x, y)[2] = lower && !right ? 255 : 0;
        }
    }
    return bitmap;
}

// A macro, so that a failure names the line of the test. It prints the three bytes found. The
// preprocessor splits at commas within braces, so a colour written out as Color{...} needs
// parentheses around it.
#define EXPECT_PIXEL(picture, x, y, color)                \
    EXPECT_TRUE(Resembles(PixelAt(picture, x, y), color)) \
        << testing::PrintToString(std::vector((picture).At(x, y), (picture).At(x, y) + 3))

// Looks an eighth of the way in from each corner, at 8 and 56 of 64 pixels, clear of the borders
// between the quarters. The middle is not looked at, so a test may put a quad or panel there.
void ExpectQuarters(const Bitmap& picture) {
    const int left = picture.width / 8;
    const int top = picture.height / 8;
    EXPECT_PIXEL(picture, left, top, kRed);
    EXPECT_PIXEL(picture, 7 * left, top, kGreen);
    EXPECT_PIXEL(picture, left, 7 * top, kBlue);
    EXPECT_PIXEL(picture, 7 * left, 7 * top, kYellow);
}

// The faces point inwards, so a camera in the middle of the sphere sees the picture.
MeshRenderer& AddSphere(TexturePtr texture) {
    const auto material = std::make_shared<Material>(Material{.texture = std::move(texture)});
    return Node::Create("Sphere").Add<MeshRenderer>(InsideOutSphere(), material, DrawLayer::Sphere);
}

MeshRenderer& AddQuad(float distance, Material material, DrawLayer layer = DrawLayer::Models) {
    Node& node = Node::Create("Quad");
    node.SetPosition({0, 0, distance});
    return node.Add<MeshRenderer>(UnitQuad(), std::make_shared<Material>(material), layer);
}

// A null texture is allowed and covers the screen in plain white, as the capture test expects.
RawImage& CoverScreen(TexturePtr texture) {
    Node& screen = Node::Create("Screen");
    screen.Add<Canvas>(DrawLayer::FixedUi, Space::Screen);
    return screen.Add<RawImage>(std::move(texture));
}

// A sphere, a nine-sliced panel and the character for "one", a level stroke. A unit is 0.6235 pixels.
Node& BuildTestCard() {
    AddSphere(std::make_shared<Texture>(Quarters()));
    Node& panel =
        AddPanel(AddWorldCanvas(Node::Create("Root"), "Canvas", 2), "Panel", {{}, {1000, 600}}, PanelKind::Raised);
    AddLabel(panel, "One", {{}, {300, 300}}, "一").style = {.size = 200, .weight = FontWeight::Bold};
    return panel;
}

void ExpectTestCard(const Bitmap& picture) {
    ExpectQuarters(picture);
    // The panel measures 1000 by 600 units, about 623 by 374 pixels, so its corner lies near 328,
    // 173. The first point, 4 pixels inside, still shows the sphere's red because the corner is
    // rounded. The next two lie just within the upper and the left edge, which would fail if the
    // corners were stretched with the panel.
    EXPECT_PIXEL(picture, 332, 177, kRed);
    EXPECT_PIXEL(picture, 350, 179, Theme::kRaisedPanel);
    EXPECT_PIXEL(picture, 335, 194, Theme::kRaisedPanel);
    // The glyph is about 125 pixels wide, so three points 45 apart fall on its level stroke, and
    // those 24 pixels higher must show bare panel.
    for (const int x : {595, 640, 685}) {
        EXPECT_PIXEL(picture, x, 359, Theme::kText);
        EXPECT_PIXEL(picture, x, 335, Theme::kRaisedPanel);
    }
}

TEST_F(RenderTest, DrawsAnUnmirroredSphereASlicedPanelAndJapanese) {
    // The atlas is on the device before the glyph is added to it.
    AddLabel(AddWorldCanvas(Node::Create("Earlier"), "Canvas", 2, 180), "Label", {{}, {300, 100}}, "あ");
    TakeScreenshot();
    BuildTestCard();
    ExpectTestCard(TakeScreenshot());
}

TEST_F(RenderTest, DrawsGlyphsWhoseFieldsWorkersMade) {
    // The service is there before the first label, so glyph work has workers to go to from the
    // start. The card must come out the same as without it.
    World::Current().Provide<BackgroundJobs>(World::Current().Queue());
    AddLabel(AddWorldCanvas(Node::Create("Earlier"), "Canvas", 2, 180), "Label", {{}, {300, 100}}, "あ");
    TakeScreenshot();
    BuildTestCard();
    ExpectTestCard(TakeScreenshot());
}

TEST_F(RenderTest, LayersComeBeforeDepthAndOnlyModelsHideEachOther) {
    AddQuad(2, {.color = kRed});
    AddQuad(3, {.color = kGreen});
    AddQuad(1, {.color = kBlue}, DrawLayer::MovieScreen);
    // Blue is nearest but belongs to an earlier layer, so the models cover it. Red hides green by
    // depth, although green was added later.
    EXPECT_PIXEL(TakeScreenshot(), 640, 360, kRed);
    // The curtain is the farthest quad and still lands on top. Half of yellow over red leaves red
    // at 1 and brings green to 0.5.
    AddQuad(5, {.color = kYellow.WithAlpha(0.5f)}, DrawLayer::Curtain);
    EXPECT_PIXEL(TakeScreenshot(), 640, 360, (Color{1, 0.5f, 0}));
}

TEST_F(RenderTest, LightsAModelUnderASkyBox) {
    Texture::Cube faces;
    faces.fill(std::make_shared<Bitmap>(Bitmap::Blank(64, 64, PixelFormat::Rgb8)));
    // Face 4 is +Z in the usual order of cube maps, the one straight ahead; the other five stay
    // black.
    faces[4] = std::make_shared<Bitmap>(Quarters());
    State<Sky>() = {.box = std::make_shared<Texture>(faces), .ambient = {0, 0, 0.5f}};
    // No smoothness means no highlight, which would shift the colour in the middle. The quad
    // leaves the corners free for the sky.
    AddQuad(3, {.shading = Material::Shading::Lit, .smoothness = 0});
    Light& light = Node::Create("Light").Add<Light>();
    light.color = kRed;
    ExpectQuarters(TakeScreenshot());
    // Red comes from the light and half a blue from the ambient colour. Once the light is turned
    // round it reaches only the back, and the ambient part remains.
    EXPECT_PIXEL(TakeScreenshot(), 640, 360, (Color{1, 0, 0.5f}));
    light.GetNode().SetEuler({0, 180, 0});
    EXPECT_PIXEL(TakeScreenshot(), 640, 360, (Color{0, 0, 0.5f}));
}

TEST_F(RenderTest, ConvertsVideoPlanesOnMeshesAndInUi) {
    // Rows are padded, and the matrix passes Y, U and V through as red, green and blue.
    constexpr std::uint8_t kLuma[] = {255, 255, 9, 9, 255, 255, 9, 9};
    // U is 128 and V is 0 in both layouts: planar reads them through two pointers, semi-planar as
    // a pair at the first. With Y at 255 this gives 1, 0.5, 0.
    constexpr std::uint8_t kChroma[] = {128, 0, 9, 9};
    const auto texture = std::make_shared<Texture>();
    AddSphere(texture);
    RawImage& image = CoverScreen(texture);
    camera.background = kBlue;
    // A texture without content has to draw as black; leaving it out would let the blue background
    // through.
    EXPECT_PIXEL(TakeScreenshot(), 640, 360, kBlack);
    for (const auto layout : {VideoFrame::Layout::Planar, VideoFrame::Layout::SemiPlanar}) {
        const VideoFrame frame{layout, {{{kLuma, 2, 2, 4}, {kChroma, 1, 1, 4}, {kChroma + 1, 1, 1, 4}}}};
        texture->Set(std::make_shared<const VideoFrame>(frame));
        for (const bool inUi : {false, true}) {
            // With the image off the sphere behind it shows, so the two rounds test the conversion
            // on a mesh and in the UI.
            image.SetEnabled(inUi);
            EXPECT_PIXEL(TakeScreenshot(), 640, 360, (Color{1, 0.5f, 0}));
        }
    }
}

TEST_F(RenderTest, ShowsAPictureWiderThanTheDeviceAllows) {
    // All four colours must appear in their places, so the picture has to be reduced as a whole,
    // not cut off at the device's limit.
    CoverScreen(std::make_shared<Texture>(Quarters(70001, 8)));
    ExpectQuarters(TakeScreenshot());
}

TEST_F(RenderTest, ALargePictureArrivesOverFramesWhileTheOldOneShows) {
    const auto texture = std::make_shared<Texture>(Quarters());
    CoverScreen(texture);
    // The renderer uses this context, so the context is declared first and destroyed last.
    const std::unique_ptr<EglContext> context = Required(EglContext::Create());
    Renderer paced(*context, Renderer::Uploads::SpreadOverFrames);
    ExpectQuarters(paced.Screenshot({64, 64}));

    // At 4096 by 2048 and three bytes a pixel this is 24 MiB, more than the paced renderer may
    // finish in one frame. The next screenshot must still show the old picture, and the sixth must
    // be white up to both corners.
    texture->Set(Bitmap{4096, 2048, PixelFormat::Rgb8, Bytes(4096 * 2048 * 3, 255)});
    ExpectQuarters(paced.Screenshot({64, 64}));
    for (int frame = 0; frame < 4; ++frame) paced.Screenshot({64, 64});
    const Bitmap picture = paced.Screenshot({64, 64});
    EXPECT_PIXEL(picture, 0, 0, kWhite);
    EXPECT_PIXEL(picture, 63, 63, kWhite);
    // The world's own renderer has not drawn this texture before and must show it complete in its
    // first screenshot.
    EXPECT_PIXEL(TakeScreenshot(), 0, 0, kWhite);
}

TEST_F(RenderTest, ShowsACamerasTargetUprightAndBothEyesSideBySide) {
    AddSphere(std::make_shared<Texture>(Quarters()));
    camera.sideBySide = true;
    const Bitmap pair = TakeScreenshot();
    // The halves meet at x 640, so 600 is the right end of the left eye's view, green, and 680 the
    // left end of the right eye's view, red.
    EXPECT_PIXEL(pair, 600, 50, kGreen);
    EXPECT_PIXEL(pair, 680, 50, kRed);

    Camera& second = Node::Create("Second").Add<Camera>();
    second.target = std::make_shared<Texture>(Texture::Target{64, 64});
    // Images drawn into a target can easily end up bottom row first, so the check is that the
    // second camera's view appears upright on the screen.
    CoverScreen(second.target);
    ExpectQuarters(TakeScreenshot());
}

TEST_F(RenderTest, CapturesInALaterFrameAndLeavesOutScreenCanvases) {
    AddSphere(std::make_shared<Texture>(Quarters()));
    CoverScreen(nullptr);
    RunFrames();
    EXPECT_EQ(Service<Renderer>().RasterisingTime().count(), 0);

    const Request<Bitmap> view = Service<Renderer>().Capture(camera, {128, 96});
    const Request<Bitmap> display = Service<Renderer>().CaptureDisplay({128, 96});
    RunFrames();
    // One frame after the request the picture must not be there yet, as a capture may not hold up
    // the frame that asks for it.
    EXPECT_FALSE(view.Done());
    ASSERT_TRUE(RunUntil([&] { return view.Done() && display.Done(); }));
    EXPECT_EQ(view.Value().height, 96);
    // The camera's view leaves out the white canvas and shows the sphere; the display's capture
    // includes the canvas.
    ExpectQuarters(view.Value());
    EXPECT_PIXEL(display.Value(), 10, 10, kWhite);
}

TEST(Renderer, ATextureMayOutliveItAndEndOnAnotherThread) {
    auto texture = std::make_shared<Texture>(Quarters());
    // The second world has a new renderer, so the texture has to be uploaded again; what the first
    // one made ended with it.
    for (int run = 0; run < 2; ++run) {
        const ScreenWorld screen;
        CoverScreen(texture);
        ExpectQuarters(TakeScreenshot());
    }
    // The thread holds the last reference and has no graphics context, and both renderers are
    // gone, so the texture must end without either.
    std::thread([last = std::move(texture)]() mutable { last.reset(); }).join();
}

TEST(Window, ShowsTheSamePictureAndTakesTheRealMouseAndKeyboard) {
    VirtualDisplay display;
    // SDL reads both variables when it starts its video part, so they have to be set before the
    // window is opened.
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    TestWorld test;
    test.world.Adopt(Required(OpenSystemTypeface()));
    Device::Install(Required(OpenWindow()));
    Node::Create("Head").Add<Camera>().GetNode().Add<MousePointer>();
    Node& panel = BuildTestCard();
    bool clicked = false;
    AddButton(panel, "Button", {{-250, -200}, {300, 72}}, "開始").OnClick.Subscribe([&] { clicked = true; });
    InputField& field = AddInputField(panel, "Field", {{250, 200}, {300, 72}}, "");
    test.RunFrames(3);

    // The button's centre at -250, -200 units is 156 pixels left of and 125 below the middle of
    // the picture, hence 484, 485. The field at 250, 200 is found the same way at 796, 235.
    ASSERT_TRUE(display.Xdotool("mousemove 484 485 click 1"));
    EXPECT_TRUE(test.RunUntil([&] { return clicked; }));
    ASSERT_TRUE(display.Xdotool("search --name Orvale windowfocus --sync mousemove 796 235 click 1"));
    // Letters typed before the field has the focus would be lost, so the click has to take effect
    // first.
    ASSERT_TRUE(test.RunUntil([&] { return InputField::Focused() == &field; }));
    test.RunFrames(2);
    ASSERT_TRUE(display.Xdotool("type abc"));
    EXPECT_TRUE(test.RunUntil([&] { return field.GetText() == "abc"; })) << field.GetText();

    const TemporaryFolder folder;
    // Grabs the display itself, so the check covers what reached the window and not just what the
    // renderer drew. The pointer is left out, and the button and field lie clear of the points
    // checked.
    ChildProcess grab(
        {"ffmpeg", "-f", "x11grab", "-draw_mouse", "0", "-i", display.Name(), "-frames:v", "1", folder / "window.png"});
    ASSERT_EQ(grab.Wait(), 0) << grab.Errors();
    ExpectTestCard(Required(DecodeImage(Required(ReadFile(folder / "window.png")))));

    ASSERT_TRUE(display.Xdotool("search --name Orvale windowsize 800 600"));
    EXPECT_TRUE(test.RunUntil([] { return State<Input>().screenSize == Vec2(800, 600); }));
}

TEST_F(RenderTest, ShapesMalformedAndUncoveredText) {
    // Offsets count bytes: "a" at 0, the stray byte at 1, the four-byte character at 2, the space
    // at 6 and the kana at 7. Each bad or uncovered character still gives one glyph, the space has
    // no atlas to draw from, and the kana is one full width wide.
    const std::vector<ShapedGlyph> glyphs = Service<Typeface>().Shape("a\xFF\U0010FFFD あ", FontWeight::Regular);
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_EQ(glyphs[3].atlas, nullptr);
    EXPECT_EQ(glyphs[4].offset, 7u);
    EXPECT_NEAR(glyphs[4].advance, 1, 0.01);
}

// For the eye: see SaveScreenshot.
TEST_F(RenderTest, ShowsEveryWidgetAndIcon) {
    AddSphere(BackdropTexture());
    Node& panel = AddPanel(AddWorldCanvas(Node::Create("Root"), "Canvas", 2), "Panel", {{}, {1600, 1000}});
    AddLabel(panel, "Title", {{0, 430}, {1500, 60}}, "シナリオを選択してください Orvale", TextRole::Title);
    AddLabel(panel, "Body", {{-380, 320}, {740, 120}},
             "研修が始まるまで、そのままお待ちください。<color=#FBBF24>警告</color>：議事録の鬱憤 The quick brown fox, "
             "café ✓",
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
    // Warning has to remain the last icon, or those after it would not be shown. Fifteen go in a
    // row: number 17 gets column 2 and row 1, so its icon sits at -475, 40 and its button at -475,
    // -120. A third row of icons would run into the first row of buttons.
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

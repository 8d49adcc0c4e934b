#include <gmock/gmock.h>

#include "runtime/core/strings.h"
#include "runtime/graphics/draw_list.h"
#include "runtime/ui/grid_layout.h"
#include "runtime/ui/pointer.h"
#include "runtime/ui/widgets.h"
#include "tests/support/test_world.h"

namespace orvale {
namespace {

using testing::ElementsAre;

// Every character is an em square.
class SquareTypeface : public Typeface {
public:
    std::vector<ShapedGlyph> Shape(std::string_view text, FontWeight) override {
        std::vector<ShapedGlyph> glyphs;
        for (std::size_t offset = 0; offset < text.size(); NextCodePoint(text, offset)) {
            glyphs.push_back(
                {static_cast<std::uint32_t>(offset), 1, text[offset] == ' ' ? nullptr : &atlas, {{0, 0}, {1, 1}}});
        }
        return glyphs;
    }

private:
    Texture atlas;
};

class UiTest : public testing::Test {
protected:
    UiTest() { Node::Create("head").Add<Camera>().GetNode().Add<MousePointer>(); }

    // Canvas units are a thousandth of the distance, whatever that is.
    void MoveTo(Vec2 units) {
        const float pixelsPerUnit = 360 / std::tan(glm::radians(30.f)) * Theme::kMetresPerUnitAtOneMetre;
        input.mouse.position = input.screenSize / 2.f + units * pixelsPerUnit;
        test.RunFrames();
    }
    void Hold(bool down) {
        input.mouse.primary.Set(down);
        test.RunFrames();
    }
    void ClickAt(Vec2 units) {
        MoveTo(units);
        input.mouse.primary.Set(true);
        Hold(false);
    }

    TestWorld test;
    Typeface& typeface = test.world.Provide<Typeface, SquareTypeface>();
    Input& input = State<Input>();
    Node& canvas = AddWorldCanvas(Node::Create("root"), "canvas", 2);
};

TEST_F(UiTest, LinesBreakAtBlanksAndBetweenJapaneseCharactersThatMayPart) {
    const std::pair<const char*, std::vector<int>> cases[] = {{"ab cde", {2, 3}},
                                                              {"abcdef", {4, 2}},
                                                              {"あいうえお", {4, 1}},
                                                              {"あいうえ。お", {3, 3}},
                                                              {"あいう「え」", {3, 3}},
                                                              {"a\r\nb", {1, 1}},
                                                              {"<color=#FF0000>あい</color>うえ", {4}}};
    for (const auto& [text, expected] : cases) {
        std::map<float, int, std::greater<>> byBaseline;
        for (const auto& glyph : LayOutText(typeface, text, {.size = 10}, {{0, 0}, {40, 100}}).glyphs)
            ++byBaseline[glyph.quad.min.y];
        std::vector<int> counts;
        for (const auto& [baseline, count] : byBaseline) counts.push_back(count);
        EXPECT_EQ(counts, expected) << text;
    }
}

TEST_F(UiTest, TextIsAnchoredColouredAndShrunk) {
    const Rect frame{{0, 0}, {100, 50}};
    const auto first = [&](std::string_view text, TextStyle style) {
        return LayOutText(typeface, text, style, frame).glyphs.front();
    };
    const Vec2 upperLeft = first("a", {.size = 10, .anchor = TextAnchor::UpperLeft}).quad.min;
    const Vec2 lowerRight = first("a", {.size = 10, .anchor = TextAnchor::LowerRight}).quad.min;
    EXPECT_LT(glm::distance(lowerRight - upperLeft, Vec2(90, -40)), 1e-3f);
    EXPECT_EQ(first("<color=#00FF00>a", {}).color, Color::Hex(0x00FF00));
    EXPECT_EQ(first("<color=nothing>a", {}).color, std::nullopt);
    EXPECT_FLOAT_EQ(first("abcd", {.size = 50, .wrap = false, .shrinkToFit = true}).quad.Size().x, 25);

    // Shrinking stops at a degree, and at the size that was asked for when that is smaller.
    for (const float size : {30.f, 14.f}) {
        const TextLayout layout =
            LayOutText(typeface, "abcdefghij", {.size = size, .wrap = false, .shrinkToFit = true}, frame);
        EXPECT_FLOAT_EQ(layout.em, std::min(size, Theme::kSmallestTextSize)) << size;
        EXPECT_FALSE(layout.cut);
    }
    // Two lines of five fit; the second gives its last letter to the ellipsis.
    const TextLayout cut = LayOutText(typeface, "abcdefghijklmnopqrst", {.size = 20, .ellipsis = true}, frame);
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(cut.lines, 2);
    EXPECT_EQ(cut.glyphs.size(), 10u);
    EXPECT_LE(cut.size.y, frame.Size().y);
}

// A text far longer than its frame can show is shaped only as far as the frame reaches, and looks as it would whole.
TEST_F(UiTest, LongTextIsShapedOnlyAsFarAsItsFrameCanShow) {
    class Counting : public SquareTypeface {
    public:
        std::vector<ShapedGlyph> Shape(std::string_view text, FontWeight weight) override {
            shaped += text.size();
            return SquareTypeface::Shape(text, weight);
        }
        std::size_t shaped = 0;
    } counting;
    constexpr std::size_t kFarLessThanTheText = 1 << 16;
    const Rect frame{{0, 0}, {100, 50}};
    const std::string shorter(2000, 'a');
    const std::string longer(4 << 20, 'a');
    // What lies in the frame; a line that does not wrap runs on to the right of it.
    const auto shown = [&](const TextLayout& layout) {
        std::vector<Vec2> corners;
        for (const auto& glyph : layout.glyphs) {
            if (glyph.quad.min.x < frame.max.x) corners.push_back(glyph.quad.min);
        }
        return corners;
    };
    for (const TextStyle& style :
         {TextStyle{.size = 20, .ellipsis = true},
          TextStyle{.size = 20, .anchor = TextAnchor::UpperLeft, .wrap = false, .shrinkToFit = true}}) {
        const TextLayout whole = LayOutText(typeface, shorter, style, frame);
        counting.shaped = 0;
        const TextLayout cut = LayOutText(counting, longer, style, frame);
        EXPECT_LE(counting.shaped, kFarLessThanTheText);
        EXPECT_TRUE(cut.cut);
        EXPECT_EQ(cut.lines, whole.lines);
        EXPECT_EQ(cut.em, whole.em);
        EXPECT_EQ(shown(cut), shown(whole));
    }
    // A text that runs over its frame, and one of tags alone, are cut as well.
    for (const std::string& text : {longer, ReplaceAll(std::string(1 << 18, 'x'), "x", "<color=#FF0000>a")}) {
        counting.shaped = 0;
        EXPECT_TRUE(LayOutText(counting, text, {.size = 20}, frame).cut);
        EXPECT_LE(counting.shaped, kFarLessThanTheText);
    }
}

TEST_F(UiTest, ImagesAreCutIntoTheQuadsOfTheirFill) {
    Image& image = AddBox(canvas, "image", {{}, {45, 10}}).Add<Image>();
    const auto quads = [&](Image::Fill fill, Insets border) {
        image.sprite = MakeSprite(std::make_shared<Texture>(Bitmap::Blank(10, 10)), border);
        image.fill = fill;
        DrawList list;
        list.Collect();
        return list.uiVertices.size() / 4;
    };
    image.fillAmount = 0.3f;
    EXPECT_EQ(quads(Image::Fill::Sliced, Insets::All(2)), 9u);
    EXPECT_EQ(quads(Image::Fill::Tiled, {}), 5u);
    EXPECT_EQ(quads(Image::Fill::Radial, {}), 3u);
    image.GetNode().SetSize({1e30f, 1e30f});
    EXPECT_LE(quads(Image::Fill::Tiled, {}), 64u * 64);
}

TEST_F(UiTest, CanvasesAreDrawnByLayerWithGroupOpacity) {
    Node& nested = canvas.AddChild("nested");
    nested.Add<Canvas>(DrawLayer::Dialogs);
    nested.Add<Image>().color = kBlack;
    canvas.AddChild("later").Add<Image>();
    canvas.SetGroupOpacity(0.5f);
    DrawList list;
    list.Collect();
    ASSERT_EQ(list.uiVertices.size(), 8u);
    EXPECT_EQ(list.uiVertices[0].color, kWhite.WithAlpha(0.5f));
    EXPECT_EQ(list.uiVertices[4].color, kBlack.WithAlpha(0.5f));
}

TEST_F(UiTest, AGridSkipsInactiveChildren) {
    Node& grid = AddBox(canvas, "grid", {{}, {200, 200}});
    grid.Add<GridLayout>(2, Vec2(90, 40), Vec2(20, 10));
    for (int i = 0; i < 4; ++i) grid.AddChild("cell").SetActive(i != 0);
    test.RunFrames();
    EXPECT_LT(glm::distance(grid.ToLocal(grid.Children().back()->Position()), Vec3(-55, 30, 0)), 1e-2f);
}

TEST_F(UiTest, AClickNeedsPressAndReleaseOnTheTopmostControl) {
    int clicks = 0;
    Button& button = AddButton(canvas, "button", {{300, 0}, {200, 80}}, "はい");
    button.OnClick.Subscribe([&] { ++clicks; });
    ClickAt({300, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.Hovered());

    Hold(true);
    MoveTo({0, 0});
    Hold(false);
    button.SetInteractable(false);
    ClickAt({300, 0});
    button.SetInteractable(true);
    // Further away, but drawn on top.
    AddPanel(AddWorldCanvas(Node::Create("root"), "dialog", 5, 0, 0, DrawLayer::Dialogs), "panel", {{}, {900, 900}});
    ClickAt({300, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.Hovered());
}

TEST_F(UiTest, AScreenCanvasTakesTheClickBeforeTheScene) {
    Toggle& inScene = AddToggle(canvas, "scene", {{}, {200, 80}}, "");
    Node& screen = Node::Create("screen");
    screen.Add<Canvas>(DrawLayer::FixedUi, Space::Screen);
    Toggle& onScreen = AddToggle(screen, "screen", {{}, {200, 80}}, "");
    ClickAt({0, 0});
    EXPECT_TRUE(onScreen.IsOn());
    EXPECT_FALSE(inScene.IsOn());
}

TEST_F(UiTest, ASliderFollowsADragBeyondItsEdges) {
    Slider& slider = AddSlider(canvas, "slider", {{}, {400, 60}});
    slider.SetRange(0, 8);
    slider.wholeNumbers = true;
    std::vector<float> values;
    slider.OnChanged.Subscribe([&](float value) { values.push_back(value); });
    MoveTo({-100, 0});
    Hold(true);
    MoveTo({100, 200});
    MoveTo({600, 200});
    Hold(false);
    MoveTo({0, 0});
    EXPECT_THAT(values, ElementsAre(2, 6, 8));
}

TEST_F(UiTest, FieldsEditByCharacterMaskAndHandOnTheFocus) {
    InputField& name = AddInputField(canvas, "name", {{0, 100}, {400, 70}}, "");
    InputField& secret = AddInputField(canvas, "secret", {{0, 0}, {400, 70}}, "", InputField::Echo::Masked);
    std::string submitted;
    secret.OnSubmit.Subscribe([&](const std::string& text) { submitted = text; });
    ClickAt({0, 100});
    input.typedText = "研修\n室";
    input.keystrokes = {Key::Left, Key::Backspace, Key::Tab};
    test.RunFrames();
    EXPECT_EQ(name.GetText(), "研室");
    EXPECT_EQ(secret.GetText(), "");

    input.typedText = "合言葉";
    input.keystrokes = {Key::Enter};
    test.RunFrames();
    EXPECT_EQ(submitted, "合言葉");
    EXPECT_EQ(secret.label->GetText(), "***");
    EXPECT_EQ(InputField::Focused(), nullptr);
}

}  // namespace
}  // namespace orvale

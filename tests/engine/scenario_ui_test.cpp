/*
 * Plays short plot scripts against the scenario UI and checks the outcome as node positions, ids,
 * colours, texts, ray picks and screenshot pixels. The scenario tests share a fixture that
 * provides a head camera and two named pictures. Such a test calls Play, which has run the
 * commands due at time zero by the time it returns, then advances time with RunFrames or
 * RunSeconds to reach lines marked @1, @2 and so on. Results are looked up by id through the
 * GraphicManager singleton. Number formatting and grid layout are tested on their own, without a
 * script.
 */
#include <gtest/gtest.h>

#include "engine/graphics/graphic_manager.h"
#include "engine/ui/canvas_placement.h"
#include "engine/ui/grids.h"
#include "engine/ui/text_format.h"
#include "engine/ui/ui_hide_and_focus.h"
#include "engine/ui/ui_manager.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/xyz.h"
#include "runtime/ui/pointer.h"
#include "tests/support/plot_world.h"
#include "tests/support/screen.h"

namespace orvale {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// The 40 by 20 size matters to later tests: it is the natural size an image takes when its width
// cannot be read, and the size of its click box.
TexturePtr PlainTexture(std::string name, Color color) {
    Bitmap bitmap = Bitmap::Blank(40, 20);
    const float channels[] = {color.r, color.g, color.b, color.a};
    // The pixels are one flat run of bytes, so i % 4 picks the channel: byte 5 is the green of the
    // second pixel. Channels must lie in 0 to 1 for the cast to fit a byte.
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i)
        bitmap.pixels[i] = static_cast<std::uint8_t>(channels[i % 4] * 255);
    auto texture = std::make_shared<Texture>(std::move(bitmap));
    texture->name = std::move(name);
    return texture;
}

// Compares by distance, so the tolerance covers the three axes together. A NaN coordinate fails,
// because the comparison with it is false, and the failure message prints the actual point.
testing::AssertionResult Near(Vec3 actual, Vec3 expected) {
    if (glm::distance(actual, expected) < 0.002f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.x << ", " << actual.y << ", " << actual.z;
}

// PlotWorld is a base, not a member, so the world exists before the head node below is created in
// it.
class ScenarioUI : public testing::Test, public PlotWorld {
protected:
    // The members declared further down are already initialised when this body runs, so head,
    // storage and the managers can be used here. SetSprite just hands the pictures over; they
    // become findable by name once the storage has processed them.
    ScenarioUI() {
        head.Add<Camera>();
        head.Add<CenterAnchor>();
        head.KeepAcrossScenes();
        storage.SetSprite({MakeSprite(PlainTexture("Red", kRed)), MakeSprite(PlainTexture("Green", kGreen))}, 0);
    }

    // The id must exist, since the pointer is dereferenced unchecked. An item of the other type
    // throws std::bad_cast, which fails the test instead of reading the wrong class.
    UIText& TextItem(std::string_view id) { return dynamic_cast<UIText&>(*root.World().GetItem(id)); }
    UIImage& ImageItem(std::string_view id) { return dynamic_cast<UIImage&>(*root.World().GetItem(id)); }

    // The id of the item that a ray from the head through that point would click.
    std::string ItemAt(Vec3 point) {
        // The point gives a direction, not a limit, so it must differ from the head's position: a
        // zero vector has no direction to normalise.
        const auto hit = PickUi({head.Position(), glm::normalize(point - head.Position())});
        if (!hit) return "nothing";
        // The collider may sit on a child node, hence the search upwards for the item. A collider
        // outside any item, such as the curtain's, is reported by its node name.
        const auto* item = hit->collider->GetNode().FindInParents<UIObject>();
        return item ? item->itemId : hit->collider->GetNode().Name();
    }

    Node& head = Node::Create("Head");
    GraphicManager& root = GraphicManager::Instance();
    UIImageStorage& storage = InnerResourceManager::Instance().ImageStorage();
};

// Of six commands three make a panel: the second "a" is dropped as a duplicate, and the lines with
// no id or an unknown kind do nothing.
TEST_F(ScenarioUI, WorldPanelsFollowTheHeadsPositionAndFixedOnesItsView) {
    Play(R"(create_panel ui_kind World panel_id a x 10 y 90 z 0.5
            create_panel ui_kind world panel_id a y 180
            create_panel ui_kind fixed panel_id b parent a x 0.2 y -0.1 z 7
            create_panel ui_kind fixed panel_id c parent b x 1
            create_panel ui_kind fixed x 1
            create_panel ui_kind other panel_id d)");
    head.SetPosition({0, 1.5f, 0});
    head.SetEuler({0, 90, 0});
    RunFrames();

    UIPanel& panel = *root.World().GetPanel("a");
    EXPECT_TRUE(Near(panel.GetPosition(), {10, 90, 0}));
    // The distance 4 is the canvas distance 3.5 plus the panel's z of 0.5. The angles are taken
    // from the world, not from the head's own turn, which the next check shows by placing the
    // panel at 180 degrees while the head faces 90.
    EXPECT_TRUE(Near(panel.Container().Position(), head.Position() + FromEuler({10, 90, 0}) * kForward * 4.f));
    panel.SetPosition({0, 180, 0});
    EXPECT_TRUE(Near(panel.Container().Position(), {0, 1.5f, -4}));
    // The head at height 1.5 looks along +x, so its right is -z. Panel b finds no fixed parent "a"
    // and hangs at the top; c adds its x to b's: 0.2 + 1 = 1.2 to the right, 0.1 down, 3.5 ahead.
    // The z of 7 has no effect.
    EXPECT_TRUE(Near(root.Fixed().GetPanel("c")->Container().Position(), {3.5f, 1.4f, -1.2f}));
    EXPECT_EQ(Scenes().FindAll<UIPanel>().size(), 3u);
}

// Destroying "outer" takes its child "inner" along, which frees both ids at once. The later
// commands must reach the new objects, not the ones on their way out.
TEST_F(ScenarioUI, AnIdCanBeUsedAgainInTheFrameThatFreedIt) {
    Play(R"(create_panel ui_kind world panel_id cleared
            graphic_clear
            create_panel ui_kind world panel_id cleared
            create_panel ui_kind world panel_id outer
            create_panel ui_kind world panel_id inner parent outer
            destroy_panel ui_kind world panel_id outer
            create_panel ui_kind world panel_id outer
            create_panel ui_kind world panel_id inner
            create_ui ui_kind world panel_id inner type image name red item_id back
            destroy_ui ui_kind world item_id back
            create_ui ui_kind world panel_id inner type image name green item_id back
            create_ui ui_kind world panel_id inner type text item_id label parent back)");
    RunFrames(2);

    for (const char* id : {"cleared", "outer", "inner"}) EXPECT_TRUE(root.World().ContainsPanel(id)) << id;
    // Six panels were created under three ids, so a count of three shows that the replaced ones
    // are really gone and not just unlisted.
    EXPECT_EQ(Scenes().FindAll<UIPanel>().size(), 3u);
    EXPECT_EQ(ImageItem("back").Image().sprite->name, "Green");
    EXPECT_TRUE(TextItem("label").GetNode().IsWithin(ImageItem("back").GetNode()));

    // Starting another plot drops the panels of the one before.
    Play("set_flag second");
    EXPECT_TRUE(Scenes().FindAll<UIPanel>().empty());
}

// Ids are unique per panel kind for panels, but items may share one. A command naming such an item
// id acts on the whole group.
TEST_F(ScenarioUI, OneIdReachesItsItemsInEveryPanel) {
    Play(R"(create_panel ui_kind world panel_id z
            create_panel ui_kind world panel_id a
            create_ui ui_kind world panel_id a type image name red item_id twin x 2
            create_ui ui_kind world panel_id z type image name red item_id twin x 1
            create_ui ui_kind world panel_id z type text item_id twin
            create_ui ui_kind world panel_id z type image name missing item_id twin
            create_ui ui_kind world panel_id nowhere type text item_id twin
            set_image ui_kind world item_id twin name GREEN
            set_active ui_kind world item_id twin flag unset value true
            set_active ui_kind world panel_id a value maybe
            @1 set_active ui_kind world item_id twin value true
            @1 set_active ui_kind world panel_id a value false
            @1 set_image ui_kind world item_id twin name missing
            @2 destroy_ui ui_kind world item_id twin)");
    const std::vector<UIItem*> twins = root.World().GetItems("twin");
    // Five creations give three twins: an unknown picture and an unknown panel each produce no
    // item.
    ASSERT_EQ(twins.size(), 3u);
    // Items come in the order their panels were created. Panel z came before a, so its image with
    // x 1 leads, although the one in a was made first and a sorts earlier.
    EXPECT_EQ(twins.front()->GetPosition().x, 1);
    EXPECT_EQ(ImageItem("twin").Image().sprite->name, "Green");
    // The flag "unset" was not set, so comparing it with true gives false and turns the twins off.
    // The panels stay on, as "maybe" is not a truth value and is ignored.
    EXPECT_TRUE(Scenes().FindAll<UIItem>().empty());
    EXPECT_EQ(Scenes().FindAll<UIPanel>().size(), 2u);

    RunSeconds(1);
    // The three twins are on again, but the one in panel a is hidden with its panel.
    EXPECT_EQ(Scenes().FindAll<UIItem>().size(), 2u);
    // An unknown name clears the picture of an existing item, whereas at creation it prevents the
    // item.
    EXPECT_EQ(ImageItem("twin").Image().sprite, nullptr);
    RunSeconds(1);
    // Inactive items are included so that the twin in the hidden panel a must be gone too.
    EXPECT_TRUE(Scenes().FindAll<UIItem>(Lookup::IncludeInactive).empty());
}

TEST_F(ScenarioUI, ItemsReadTheirArguments) {
    Play(R"(create_panel ui_kind world panel_id p
            create_ui ui_kind world panel_id p type image name red item_id native width wide x abc y 1 color nonsense
            create_ui ui_kind world panel_id p type image name red item_id sized width 2 color #ff000080
            create_ui ui_kind world panel_id p type text item_id a text_value Score font_size 24.5 horizontal right outline 0.5
            create_ui ui_kind world panel_id p type text item_id b font_size 20 width 80 height 30 horizontal justified vertical lower)");
    const Image& native = ImageItem("native").Image();
    // Unreadable arguments fall back one by one: "wide" to the picture's own size, "nonsense" to
    // white, "abc" to 0, while the valid y of 1 still counts.
    EXPECT_EQ(native.GetNode().Size(), Vec2(40, 20));
    EXPECT_EQ(native.color, kWhite);
    EXPECT_EQ(ImageItem("native").GetPosition(), Vec3(0, 1, 0));
    // Image sizes are scaled by 100, so width 2 becomes 200, and the missing height becomes 0.
    // Text sizes are not scaled: width 80 stays 80 below.
    EXPECT_EQ(ImageItem("sized").Image().GetNode().Size(), Vec2(200, 0));
    EXPECT_NEAR(ImageItem("sized").Image().color.a, 0.5, 0.01);

    const Text& a = TextItem("a").Label();
    EXPECT_EQ(a.GetText(), "Score");
    // A font size must be a whole number; 24.5 is refused and 14 is used.
    EXPECT_EQ(a.style.size, 14);
    EXPECT_EQ(a.style.anchor, TextAnchor::MiddleRight);
    EXPECT_EQ(a.outlineColor.a, 0.5f);
    EXPECT_GT(a.outlineWidth, 0);
    const Text& b = TextItem("b").Label();
    EXPECT_EQ(b.style.size, 20);
    EXPECT_EQ(b.GetNode().Size(), Vec2(80, 30));
    // Plain text has no justified setting, so the horizontal half ends up centred while "lower" is
    // kept.
    EXPECT_EQ(b.style.anchor, TextAnchor::LowerCenter);
}

TEST_F(ScenarioUI, RichTextKeepsEachHalfOfItsAlignment) {
    // Must come before Play, because the builder is used when the script creates the text item.
    InnerResourceManager::Instance().text = UIText::Build<UITextRich>;
    Play(R"(create_panel ui_kind world panel_id p
            create_ui ui_kind world panel_id p type text item_id t horizontal justified vertical bottom outline_color #00f)");
    auto& item = dynamic_cast<UITextRich&>(TextItem("t"));
    item.SetVertical("top");
    // The sum holds the horizontal and the vertical half side by side. Changing the vertical half
    // must leave the other untouched, so justify is still true afterwards.
    EXPECT_EQ(item.Alignment(), 8 + 256);
    EXPECT_EQ(item.Label().style.anchor, TextAnchor::UpperLeft);
    EXPECT_TRUE(item.Label().style.justify);
    EXPECT_EQ(item.Label().color, kBlue);
}

// RunFrames first lets the pictures be loaded. The weak pointer then tells whether anything,
// manager or prefab, still holds the old texture after clearing.
TEST_F(ScenarioUI, TheNextScenarioLosesTheImagesOfTheLast) {
    RunFrames();
    UIManager& ui = *Common::Instance().UI;
    const std::weak_ptr<Texture> texture = ui.GetImageSprite("RED")->texture;
    storage.Clear();
    InnerResourceManager::Instance().Initialize();
    EXPECT_TRUE(texture.expired());

    storage.SetSprite({MakeSprite(PlainTexture("Frame", kBlue))}, UIImageStorage::kSliced);
    storage.SetSprite({MakeSprite(PlainTexture("Ignored", kBlue))}, 3);
    // SetSprite alone leaves the list empty; SetImages fills it, and the manager must then be
    // initialised to see the result. The picture given with kind 3 is discarded.
    EXPECT_TRUE(storage.Images().empty());
    storage.SetImages();
    ui.Initialize();
    EXPECT_EQ(ui.GetImagePrefab("red"), nullptr);
    EXPECT_EQ(ui.GetImagePrefab("ignored"), nullptr);
    EXPECT_EQ(ui.GetImagePrefab("frame")->fill, Image::Fill::Sliced);
}

TEST_F(ScenarioUI, SetTextFormatsParametersAndAxesReadThem) {
    Play(R"(create_panel ui_kind world panel_id p
            create_ui ui_kind world panel_id p type text item_id a
            create_ui ui_kind world panel_id p type text item_id b
            create_ui ui_kind world panel_id p type text item_id c text_value old
            set_value value_id points value 3.5
            set_text ui_kind world item_id a text_value "Score {0} / {1:F1}" args0 points args1 unset
            set_text ui_kind world item_id b text_value {0} args1 points
            set_text ui_kind world item_id c)");
    // The set text arrives in lower case. A value that was not set counts as 0, so {1:F1} gives
    // 0.0.
    EXPECT_EQ(TextItem("a").Label().GetText(), "score 3.5 / 0.0");
    // Arguments are read from args0 on. With args0 absent, args1 is not used and the placeholder
    // stays as written.
    EXPECT_EQ(TextItem("b").Label().GetText(), "{0}");
    EXPECT_EQ(TextItem("c").Label().GetText(), "");
    // An axis that is not given keeps the current value, here 7; the others take a number or the
    // name of a stored value.
    EXPECT_EQ(Model::XYZ(Arguments{{"y", "2"}, {"z", "points"}}).Get({7, 8, 9}), Vec3(7, 2, 3.5f));
}

// Placeholders that cannot be filled, through a bad index, an unknown format or a missing brace,
// stay as they are. Halves round away from zero, so 2.5 gives 3 and 0.5 gives 1, and a result
// rounded to zero loses its minus sign.
TEST(TextFormat, FormatsNumbers) {
    // Some rows guard a carry or a scale: 9999 as e2 rounds up to 10.00 and must become 1.00e+004;
    // a trailing comma divides by 1000, so 12600 becomes 12.6 and then 13; 00:00 fills digits from
    // the right, so 930 reads 09:30.
    const struct {
        const char* text;
        float value;
        const char* expected;
    } cases[] = {
        {"{{{0}}}", 1, "{1}"},
        {"{1} { } {x} {0", 1, "{1} { } {x} {0"},
        {"{0:d2}", 1, "{0:d2}"},
        {"{99999999999}", 1, "{99999999999}"},
        {"{0:f}", 2.675f, "2.68"},
        {"{0:f0}", 2.5f, "3"},
        {"{0:f0}", 0.5f, "1"},
        {"{0:f1}", -0.004f, "0.0"},
        {"{0:f1}", -99.96f, "-100.0"},
        {"{0:f3}", 0.0042f, "0.004"},
        {"{0:n0}", 1234567, "1,234,567"},
        {"{0:n}", 123, "123.00"},
        {"{0:p1}", 0.256f, "25.6%"},
        {"{0:p0}", 0, "0%"},
        {"{0:e2}", 9999, "1.00e+004"},
        {"{0:e1}", 0, "0.0e+000"},
        {"{0:g3}", 1234, "1.23e+03"},
        {"{0:g}", 0.00125f, "0.00125"},
        {"{0:000}", 7, "007"},
        {"{0:0}", 1234, "1234"},
        {"{0:#.##}", 0.5f, ".5"},
        {"{0:0.##}", 2, "2"},
        {"{0:0.0#点}", -2, "-2.0点"},
        {"{0:#,##0.00}", 12345.678f, "12,345.68"},
        {"{0:0,}", 12600, "13"},
        {"{0:00:00}", 930, "09:30"},
    };
    // The pair makes a span of one value, which is why {1} in the table is out of range.
    for (const auto& [text, value, expected] : cases) EXPECT_EQ(FormatText(text, {&value, 1}), expected) << text;
}

TEST_F(ScenarioUI, ARayHitsTheButtonThatIsSeen) {
    Play(R"(create_panel ui_kind world panel_id p
            create_ui ui_kind world panel_id p type image name red item_id back width 6 height 3
            create_ui ui_kind world panel_id p type image name red item_id upper width 2 height 0.3 x 1 y -0.7
            create_ui ui_kind world panel_id p type image name red item_id lower width 2 height 0.3 x 1 y -1
            create_ui ui_kind world panel_id p type text item_id label parent lower
            attach_button ui_kind world item_id upper process_id none
            attach_button ui_kind world item_id lower process_id none
            attach_button ui_kind world item_id label
            @1 attach_button ui_kind world item_id back process_id none
            @2 remove_button ui_kind world item_id upper
            @3 fade_out time 1)");
    RunFrames();
    // Upper spans y -0.85 to -0.55 and lower -1.15 to -0.85, both x 0 to 2. The probes lie 0.01 on
    // either side of the shared edge and 0.02 from the ends. Past x 2 only the back image remains,
    // which is no button yet.
    EXPECT_EQ(ItemAt({1.98f, -0.84f, 3.5f}), "upper");
    EXPECT_EQ(ItemAt({0.02f, -0.86f, 3.5f}), "lower");
    EXPECT_EQ(ItemAt({2.02f, -1, 3.5f}), "nothing");
    RunSeconds(1.1);
    // Back is now a button at the same depth, yet the item created later and drawn over it wins.
    EXPECT_EQ(ItemAt({1, -0.7f, 3.5f}), "upper");
    RunSeconds(1);
    // Without its button, upper is still drawn but lets the ray through.
    EXPECT_EQ(ItemAt({1, -0.7f, 3.5f}), "back");
    RunSeconds(1);
    // The curtain blocks the buttons from the start of its fade, here after a tenth of a second.
    EXPECT_EQ(ItemAt({1, -1, 3.5f}), "Curtain");
}

TEST_F(ScenarioUI, AClickStartsItsProcessOnceOrEveryTime) {
    Play(R"(create_panel ui_kind world panel_id p
            create_ui ui_kind world panel_id p type image name red item_id once
            create_ui ui_kind world panel_id p type image name red item_id always
            attach_button ui_kind world item_id once process_id count one_shot TRUE
            attach_button ui_kind world item_id always process_id count
            process count
            set_value value_id clicks value 1 add true)");
    // The frames between clicks let the started process run. The first item counts once for two
    // clicks and the second twice, which makes 3.
    for (const char* id : {"once", "once", "always", "always"}) {
        ImageItem(id).Object().GetCollider().ExecuteAction();
        RunFrames(3);
    }
    EXPECT_EQ(Value("clicks"), 3);
    EXPECT_FALSE(ImageItem("once").Object().GetCollider().Box().Shown());
    EXPECT_EQ(ImageItem("always").Object().GetCollider().Box().size, Vec3(40, 20, 1));
}

TEST_F(ScenarioUI, AHiddenItemShowsWhileItIsFocused) {
    Play(R"(create_panel ui_kind world panel_id p
            create_ui ui_kind world panel_id p type image name red item_id hint)");
    UIImage& hint = ImageItem("hint");
    hint.GetNode().Add<UIHideAndFocus>();
    RunFrames(2);
    EXPECT_FALSE(hint.Image().Shown());
    // The hidden image must still catch the ray, or looking at it could not bring it back.
    EXPECT_EQ(ItemAt({0, 0, 1}), "hint");
    for (int frame = 0; frame < 5; ++frame) {
        // Focus holds for a short time only, so it is renewed in each frame; two frames without it
        // hide the image again.
        hint.Object().GetCollider().Focus();
        RunFrames();
        EXPECT_TRUE(hint.Image().Shown());
    }
    RunFrames(2);
    EXPECT_FALSE(hint.Image().Shown());
}

TEST_F(ScenarioUI, ControllerInputsAreBoundByNameOrNumber) {
    Play(R"(set_basic_input Trigger down set_flag wrong
            set_basic_input 9 down set_flag wrong
            set_basic_input back 2 set_flag A B
            @1 clear_basic_input)");
    using enum BasicControllerInput::Input;
    using Action = BasicControllerInput::Action;
    const BasicControllerInput& bindings = CurrentPlot().BasicInput;
    // Input names are case-sensitive, unlike picture names, so "Trigger" binds nothing.
    EXPECT_FALSE(bindings.Contains(trigger, Action::down));
    // The script gave the action as 2, which is up. One set_flag command sets both flags.
    bindings.Execute(back, Action::up);
    EXPECT_TRUE(Flag("A") && Flag("B"));
    RunSeconds(1);
    EXPECT_FALSE(bindings.Contains(back, Action::up));
}

// The panel "doomed" is destroyed while its fade is running, and the unreadable colour must not
// disturb the earth fade already under way. Both fades last 2 seconds, so they stand at half after
// one.
TEST_F(ScenarioUI, TimedChangesStayUntilTheyEnd) {
    Play(R"(create_panel ui_kind world panel_id p
            create_panel ui_kind world panel_id doomed
            set_panel_alpha ui_kind world panel_id doomed value 0 time 2
            destroy_panel ui_kind world panel_id doomed
            set_earth_color color #000 time 2
            set_earth_color color nonsense time 1
            id=alpha set_panel_alpha ui_kind world panel_id p value 0 time 2
            wait command alpha
            set_flag done
            wait time 1)");
    const Node& panel = root.World().GetPanel("p")->GetNode();
    RunSeconds(1);
    EXPECT_NEAR(panel.GroupOpacity(), 0.5, 0.02);
    EXPECT_NEAR(root.Earth().GetColor().r, 0.5, 0.02);
    EXPECT_FALSE(Flag("done"));
    RunSeconds(1.1);
    EXPECT_EQ(panel.GroupOpacity(), 0);
    EXPECT_EQ(root.Earth().GetColor(), kBlack);
    EXPECT_TRUE(Flag("done"));
}

TEST_F(ScenarioUI, TheCurtainFadesAndStandsStillWhileTheLayersAreOff) {
    Play(R"(id=out fade_out time 1.01 color #0000ff00
            wait command out
            set_flag covered
            @1 fade_out time 0)");
    RunSeconds(0.5);
    GraphicManager::ChangeEnabled(false);
    RunSeconds(2);
    // The fade got 0.5 of its 1.01 seconds; the 2 seconds with the layers off do not count, and
    // the script's wait for it goes on.
    EXPECT_NEAR(root.Fade().GetColor().a, 0.5, 0.03);
    EXPECT_FALSE(Flag("covered"));

    GraphicManager::ChangeEnabled(true);
    RunSeconds(0.7);
    // The alpha of 00 in the script is ignored: a finished fade-out is opaque.
    EXPECT_EQ(root.Fade().GetColor(), kBlue);
    EXPECT_TRUE(Flag("covered"));
    RunSeconds(1);
    // The wait held back the script's clock, so @1 falls one second after the curtain closed. A
    // fade_out of zero time leaves the curtain open, and rays pass again.
    EXPECT_EQ(root.Fade().GetColor().a, 0);
    EXPECT_EQ(ItemAt({0, 0, 1}), "nothing");

    root.Clear();
    root.Fade().FadeIn(1);
    RunSeconds(0.25);
    // Clear dropped the blue, so the fade-in starts from opaque white: 1 - 0.25 = 0.75.
    EXPECT_EQ(root.Fade().GetColor(), kWhite.WithAlpha(0.75f));
}

TEST_F(ScenarioUI, TheSphereShowsTheLoadedScenariosPictures) {
    // Must be a reference, so that the assignments below reach the manager's own list.
    auto& earths = InnerResourceManager::Instance().earths;
    earths = {PlainTexture("Hall", kRed)};
    Play("earth texture HALL x 10\nearth texture missing y 90 x abc color #00f");
    EXPECT_EQ(root.Earth().Material().texture, earths[0]);
    EXPECT_EQ(root.Earth().GetColor(), kBlue);
    // The second command could read neither its texture nor its x, so the picture and the 10
    // degrees of the first remain.
    EXPECT_TRUE(Near(root.Earth().GetAngles(), {10, 90, 0}));

    earths = {PlainTexture("Hall", kGreen)};
    // Same name, new list: the lookup must find the new picture and not one remembered from
    // before.
    root.Earth().SetTexture("hall");
    EXPECT_EQ(root.Earth().Material().texture, earths[0]);
    root.Clear();
    EXPECT_NE(root.Earth().Material().texture, earths[0]);
    EXPECT_EQ(root.Earth().GetColor(), kWhite);
}

TEST_F(ScenarioUI, LayersAreDrawnInOrder) {
    ProvideScreen();
    InnerResourceManager::Instance().earths = {PlainTexture("sky", kBlue)};
    Play(R"(earth texture sky
            create_panel ui_kind fixed panel_id f
            create_ui ui_kind fixed panel_id f type image name green width 1 height 1
            create_panel ui_kind world panel_id w z -1
            create_ui ui_kind world panel_id w type image name red width 2 height 2
            create_ui ui_kind world panel_id w type text text_value "安全ピンを抜く Pull" y 0.7 outline 1
            @1 fade_out time 1 color #fff)");
    SaveScreenshot("scenario_ui.png");
    const Bitmap picture = TakeScreenshot();
    // The red image, at 3.5 - 1 = 2.5, is nearer than the green one at 3.5. Green in the middle
    // shows that fixed panels are drawn over world panels whatever their depth.
    EXPECT_TRUE(Resembles(PixelAt(picture, 640, 360), kGreen));
    EXPECT_TRUE(Resembles(PixelAt(picture, 800, 360), kRed));
    EXPECT_TRUE(Resembles(PixelAt(picture, 1200, 360), kBlue));

    head.SetEuler({30, 120, 0});
    RunSeconds(1.1);
    const Bitmap covered = TakeScreenshot();
    // The head has turned since, so white in both the corner and the middle means that the curtain
    // follows the view and covers the fixed panel.
    EXPECT_TRUE(Resembles(PixelAt(covered, 0, 0), kWhite));
    EXPECT_TRUE(Resembles(PixelAt(covered, 640, 360), kWhite));
}

// 3e38 is close to the largest float, so merely doubling it gives infinity, and dividing it by
// 1e-38 does too. A tiled picture of that size must not be cut into a matching number of tiles.
TEST_F(ScenarioUI, AbsurdNumbersDoNoHarm) {
    ProvideScreen();
    storage.SetSprite({MakeSprite(PlainTexture("tile", kRed), Insets::All(4))}, UIImageStorage::kTiled);
    Play(R"(create_panel ui_kind world panel_id p x 3e38 y -3e38 z 3e38
            create_panel ui_kind world panel_id q
            create_ui ui_kind world panel_id p type image name tile item_id i x 3e38 z 3e38
            create_ui ui_kind world panel_id p type text item_id i parent i text_value a font_size -5
            create_ui ui_kind world panel_id q type image name tile item_id i width 3e38 height 3e38
            create_ui ui_kind world panel_id q type text item_id i text_value "a b" width -1 font_size 2000000000 outline 3e38
            attach_button ui_kind world item_id i process_id none
            set_panel_alpha ui_kind world panel_id q value 3e38 time 1e-38
            earth x 3e38
            fade_in time -1
            wait time 1)");
    RunFrames(3);
    // The pick and the screenshot have no expected result; they have to return without crashing or
    // hanging.
    ItemAt({0, 0, 1});
    TakeScreenshot();
    EXPECT_TRUE(root.Fade().End);
}

TEST_F(ScenarioUI, NestingHasALimit) {
    // Panel 1 names the absent parent "0" and stands at the top; each later panel asks to hang in
    // the one before it. Panel 1000 still exists, but the chain is cut somewhere after 100.
    for (int i = 0; i < 1000; ++i) root.Fixed().CreatePanel(std::to_string(i + 1), std::to_string(i), 0, 0, 0);
    EXPECT_TRUE(root.Fixed().GetPanel("100")->GetNode().IsWithin(root.Fixed().GetPanel("1")->GetNode()));
    EXPECT_FALSE(root.Fixed().GetPanel("1000")->GetNode().IsWithin(root.Fixed().GetPanel("1")->GetNode()));
}

TEST_F(ScenarioUI, CanvasesPreferTheMarkedCameraAndTheFirstAnchorIsTheCentre) {
    RunFrames();
    Node& other = Node::Create("Other");
    other.SetPosition({5, 0, 0});
    other.Add<CenterAnchor>().SetEnabled(false);
    EXPECT_EQ(Common::Instance().CenterAnchor, head.Get<CenterAnchor>());

    other.Add<Camera>();
    other.Add<CanvasCamera>();
    Node::Create("Main").Add<Camera>();
    RunFrames();
    // The head keeps the canvas while it is active, even though a marked camera has appeared.
    EXPECT_TRUE(Near(root.Fixed().GetNode().Position(), {0, 0, 3.5f}));
    head.SetActive(false);
    RunFrames();
    // The x of 5 tells the marked camera from the plain "Main", which stands at the origin.
    EXPECT_TRUE(Near(root.Fixed().GetNode().Position(), {5, 0, 3.5f}));
    // Other's anchor is disabled, so it does not take over from the head's.
    EXPECT_FALSE(Common::Instance().CenterAnchor);
}

TEST(Grids, CellsFillTheRectangle) {
    // Has to be declared first, since the nodes are created in this world.
    TestWorld world;
    Node& node = Node::Create("Grid");
    node.SetSize({1000, 500});
    for (int i = 0; i < 7; ++i) node.AddChild("Cell");
    const Node& last = *node.Children().back();

    auto& grid = node.Add<UIGrid>();
    grid.horizontal = true;
    grid.Refresh();
    // Seven cells need a 3 by 3 grid. The seventh starts the third row, and as y counts from the
    // bottom, its corner is 0, 0.
    EXPECT_EQ(last.Anchors(), (Rect{{0, 0}, Vec2(1 / 3.f)}));
    grid.horizontal = false;
    grid.Refresh();
    // Now there are 4 columns and 2 rows, which puts the seventh cell third in the lower row: x
    // 0.5 to 0.75.
    EXPECT_EQ(last.Anchors(), (Rect{{0.5f, 0}, {0.75f, 0.5f}}));

    auto& layout = node.Add<CustomGridLayoutGroup>();
    layout.padding = Insets::All(10);
    layout.spacing = {20, 10};
    world.RunFrames(2);
    // Padding leaves 980 by 480. Two columns with one gap give (980 - 20) / 2 = 480, five rows
    // with four gaps (480 - 40) / 5 = 88.
    EXPECT_EQ(last.Size(), Vec2(480, 88));
}

}  // namespace
}  // namespace orvale

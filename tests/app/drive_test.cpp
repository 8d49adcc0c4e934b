/*
 * Puts the script driver to work on a small scene of canvases, buttons and labels. The driver
 * looks a control up by label or node name and presses it, while a component on the camera casts
 * its own ray and notes which collider each press met, so a click counts by what it hit and not by
 * what the driver reports. The remaining tests parse single script lines and run two applications
 * side by side.
 */
#include <gmock/gmock.h>

#include "engine/settings/settings.h"
#include "platform/store/key_value_store.h"
#include "runtime/ui/pointer.h"
#include "runtime/ui/widgets.h"
#include "tests/support/required.h"
#include "tests/support/screen.h"
#include "tests/support/test_application.h"
#include "tools/drive/script.h"

namespace orvale {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Follows the gyroscope inside a rig that has a turn of its own, and notes what the view rests on at each click.
class Head : public Component {
public:
    // Names of the nodes hit, in order of the presses; a press that meets no collider adds
    // nothing.
    std::vector<std::string> clicked;

protected:
    void OnStep() override {
        // The rig's 70 degrees come on top of the gyroscope, so a driver that took the gyroscope's
        // rotation for the direction of view would miss by that much. The view is turned before
        // the ray is cast, so a press is judged by this frame's view.
        GetNode().SetLocalRotation(FromEuler({0, 70, 0}) * *State<Input>().gyroscope);
        const std::optional<RayHit> hit = pointer.UpdateFromMouse();
        if (hit && State<Input>().mouse.primary.pressed) clicked.push_back(hit->collider->GetNode().Name());
    }

private:
    Pointer pointer;
};

class DriverTest : public testing::Test, public ScreenWorld {
protected:
    static constexpr Box kButton{{0, 0}, {300, 72}};
    // Keeps the waits that are meant to fail short.
    static constexpr Driver::Limit kBriefly{0.05};

    Head& head = AddCamera().GetNode().Add<Head>();
    Node& behind = AddWorldCanvas(Node::Create("Root"), "Canvas", 2, 200, 20);
    Driver driver{world, [] { return true; }};
};

TEST_F(DriverTest, ClicksByLabelOrNameInEverySpace) {
    Node& panel = AddPanel(behind, "Panel", {{}, {900, 600}});
    AddLabel(panel, "Title", {{0, 200}, {600, 60}}, "開始");
    int starts = 0;
    // The colour tags are not part of the label to look for. The title above carries the same
    // text, yet a click on it has to end at the button.
    AddButton(panel, "Start", kButton, "<color=#FF0000>開始</color>").OnClick.Subscribe([&] { ++starts; });
    // The named node has no collider of its own. Clicking Item, or the caption lying over the same
    // place, must reach the child HitArea.
    AddBox(AddBox(panel, "Item", {{-250, -200}}), "HitArea", kButton).Add<BoxCollider>();
    AddLabel(panel, "Caption", {{-250, -200}, kButton.size}, "はい");
    AddButton(AddWorldCanvas(head.GetNode(), "Fixed", 1, 25, 15, DrawLayer::FixedUi), "Menu", kButton, "");
    Node& screen = Node::Create("Screen");
    screen.Add<Canvas>(DrawLayer::FixedUi, Space::Screen);
    AddButton(screen, "Corner", {{-700, 400}, kButton.size}, "戻る");

    for (const char* target : {"開始", "Start", "Item", "はい", "Menu", "戻る"})
        EXPECT_TRUE(Succeeded(driver.Click(target))) << target;
    EXPECT_THAT(head.clicked, ElementsAre("Start", "Start", "HitArea", "HitArea", "Menu", "Corner"));
    // Two of the six targets, the label and the name, are the same button.
    EXPECT_EQ(starts, 2);
}

TEST_F(DriverTest, WaitsForAControlAndNeverClicksThroughAnother) {
    Button& button = AddButton(behind, "Start", kButton, "開始");
    button.SetInteractable(false);
    EXPECT_FALSE(driver.Click("開始", kBriefly));

    button.SetInteractable(true);
    Node& cover = AddPanel(behind, "Cover", {{}, {900, 600}});
    // The panel, 900 by 600, covers the whole button of 300 by 72, so the click must fail and say
    // what is in the way.
    const Result<> covered = driver.Click("開始", kBriefly);
    ASSERT_FALSE(covered);
    EXPECT_THAT(covered.Failure().message, HasSubstr("Cover"));

    cover.Destroy();
    EXPECT_TRUE(Succeeded(driver.Click("開始")));
    // One entry for three attempts: the two refused clicks pressed on no collider at all.
    EXPECT_THAT(head.clicked, ElementsAre("Start"));
}

TEST_F(DriverTest, TypesAndSeesOnlyShownTexts) {
    AddInputField(behind, "User", kButton, "名前").SetText("old");
    AddLabel(behind, "Lines", kButton, "一行目\n二行目");
    AddLabel(behind, "Faded", kButton, "薄い").GetNode().SetGroupOpacity(0);
    EXPECT_TRUE(Succeeded(driver.Type("User", "山田 太郎")));
    // Typing replaces the old content instead of adding to it, a line break is reported as a
    // space, and a text at zero opacity is left out.
    EXPECT_THAT(driver.Texts(), ElementsAre("山田 太郎", "一行目 二行目"));
    EXPECT_FALSE(driver.WaitText("薄い", kBriefly));
}

TEST(DriveScript, GroupsWordsAndRefusesWrongSteps) {
    // Quotes group words and a backslash escapes a quote inside them. A # within quotes is text,
    // while one outside starts a comment.
    EXPECT_THAT(Required(ParseStep(R"(  type User "a # \"b\"" # why)", 1)).arguments.words,
                ElementsAre("User", R"(a # "b")"));
    // An empty pair of quotes is still an argument, and the carriage return of a CRLF line end is
    // dropped.
    EXPECT_THAT(Required(ParseStep("type User \"\"\r", 1)).arguments.words, ElementsAre("User", ""));
    for (const char* line : {"jump", "click", "click \"open", "texts now", "run -1", "run nan", "look left 0"}) {
        const Result<Step> step = ParseStep(line, 7);
        ASSERT_FALSE(step) << line;
        EXPECT_THAT(step.Failure().message, HasSubstr("line 7"));
    }
}

TEST(Application, SeveralShareNothingAndEachKeepsItsStoreAcrossARestart) {
    TestApplication trainee;
    Service<KeyValueStore>().SetInt("visits", 1);
    // From here on Settings::Get and Service answer for the controller, until the restart below
    // brings the trainee's back. The missing key shows that the two stores are separate.
    TestApplication controller("role = 'controller'\n" + OfflineConfigurationText());
    EXPECT_TRUE(controller.Drive("run 0.1\nscreenshot " + (controller.folder / "view.png").string()));
    EXPECT_EQ(Settings::Get().App, Constants::App::Control);
    EXPECT_FALSE(Service<KeyValueStore>().HasKey("visits"));

    trainee.Restart();
    EXPECT_EQ(Settings::Get().App, Constants::App::Client);
    EXPECT_EQ(Service<KeyValueStore>().GetInt("visits"), 1);
}

}  // namespace
}  // namespace orvale

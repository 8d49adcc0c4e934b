/*
 * Drives the application in an X11 window on a virtual display, with xdotool as mouse and
 * keyboard. The test and the application share one thread: input is sent while no frame runs, and
 * takes effect only when Until or Run goes on with the frames. Positions come from the
 * application's own click targets, so the test needs no fixed coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "frontend/scene/input_scene_manager.h"
#include "platform/window/window_device.h"
#include "tests/support/cloud_fixture.h"
#include "tests/support/required.h"
#include "tests/support/test_application.h"
#include "tests/support/virtual_display.h"
#include "tools/drive/shown_texts.h"

namespace orvale {
namespace {

// The application in a real window, under a real mouse and keyboard. The test runs the frames, so it can see where a
// control is and wait for what each input does.
class WindowTest : public testing::Test {
protected:
    WindowTest() {
        // Both variables must be set before the window is opened below, as SDL reads them when its
        // video starts.
        setenv("DISPLAY", display.Name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        cloud.PublishSamples({"quiz"});
        cloud.SetUpDevice(folder / "config.toml", {});
        const Launch launch{.configuration = Required(LoadConfiguration(folder / "config.toml")),
                            .dataFolder = folder / "data",
                            .stateFolder = folder / "state",
                            .secrets = ProtectedStorage::Backing::File,
                            .audio = AudioDevice::Capture};
        clock.step = 1.0 / 4;
        application = Required(Application::Start(launch, Required(OpenWindow()), clock));
    }

    // The limit is in real time, since the input comes from another process. The condition is
    // tested before the first frame, so one that already holds runs none.
    testing::AssertionResult Until(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + ChildProcess::kDefaultLimit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return testing::AssertionFailure() << "shown: " << Join(ShownTexts(), " | ");
            application->GetWorld().RunFrame();
        }
        return testing::AssertionSuccess();
    }

    // Counted on the application's clock, from the moment of the call. At a quarter of a second a
    // frame, Run(5) takes about twenty frames.
    testing::AssertionResult Run(double seconds) {
        return Until([end = Time().now + seconds] { return Time().now >= end; });
    }

    static bool Shows(std::string_view piece) {
        return std::ranges::any_of(ShownTexts(), [&](const std::string& text) { return Contains(text, piece); });
    }

    static std::optional<Vec2> UncoveredPixelOf(std::string_view name) {
        for (const ClickTarget& target : FindClickTargets(name)) {
            const std::optional<Vec2> pixel = target.Pixel();
            // A target that lies behind another collider is passed over, because the click would
            // land on the other one.
            if (pixel && target.collider == ColliderAtPixel(*pixel)) return pixel;
        }
        return std::nullopt;
    }

    testing::AssertionResult Click(std::string_view name) {
        if (auto shown = Until([&] { return UncoveredPixelOf(name).has_value(); }); !shown) return shown;
        // No frame has run since the condition held, so there is still a pixel to take.
        const Vec2 pixel = *UncoveredPixelOf(name);
        const Input& input = State<Input>();
        // The application counts y from the lower edge and X11 from the upper: at a height of 360,
        // y = 100 becomes 260.
        display.Xdotool(fmt::format("mousemove {:.0f} {:.0f} mousedown 1", pixel.x, input.screenSize.y - pixel.y));
        // Press and release are sent apart, each awaited in the input state; together they could
        // fall into a single frame and go unseen.
        if (auto pressed = Until([&] { return input.mouse.primary.held; }); !pressed) return pressed;
        display.Xdotool("mouseup 1");
        return Until([&] { return !input.mouse.primary.held; });
    }

    TemporaryFolder folder;
    CloudFixture cloud;
    VirtualDisplay display;
    SteppedClock clock;
    // Declared last and so destroyed first, while its clock, display and cloud still exist.
    std::unique_ptr<Application> application;
};

TEST_F(WindowTest, LeadsFromTheFormIntoAScenarioWhereOnlyTheMouseChooses) {
    // A small window is quick to draw without a graphics card.
    ASSERT_TRUE(display.Xdotool("search --sync --name Orvale windowfocus --sync windowsize 640 360"));
    // Click converts y with the screen size, so the new size has to have arrived first.
    ASSERT_TRUE(Until([] { return State<Input>().screenSize == Vec2(640, 360); }));
    ASSERT_TRUE(Click("userId"));
    ASSERT_TRUE(Run(0.5));
    // No frame runs meanwhile, so all of this arrives at once.
    for (const std::string value : {CloudFixture::kUser, CloudFixture::kPassword, "desk-1"})
        ASSERT_TRUE(display.Xdotool("type " + value) && display.Xdotool("key Return"));
    ASSERT_TRUE(Click("<いいえ>"));
    EXPECT_EQ(InputSceneManager::Instance()->SigninPanel->DeviceID(), "desk-1");

    ASSERT_TRUE(Click("倉庫の安全クイズ"));
    ASSERT_TRUE(Until([] { return UncoveredPixelOf("はじめる").has_value(); }));
    // Looks straight at the button for five seconds. With a window, the gaze alone must not start
    // the quiz.
    Camera::Main()->GetNode().SetRotation(LookRotation(FindClickTargets("はじめる").front().Point()));
    ASSERT_TRUE(Run(5));
    EXPECT_FALSE(Shows("第1問"));
    ASSERT_TRUE(Click("はじめる"));
    EXPECT_TRUE(Until([] { return Shows("第1問"); }));
}

}  // namespace
}  // namespace orvale

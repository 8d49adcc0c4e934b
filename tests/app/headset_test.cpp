/*
 * Runs the whole application against a simulated headset and checks how it starts, yields the
 * headset to another program, quits and resets its controllers. Each test calls Start, which
 * brings up the simulation, then the application, and then a listener that writes every focus,
 * pause and headset event into one list. RunUntil draws real frames until a condition holds. The
 * tests then compare that list, whose order is part of what is checked, or the poses in the input
 * state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/headset/hmd_observer.h"
#include "frontend/rig/save_camera.h"
#include "platform/headset/headset_device.h"
#include "platform/store/files.h"
#include "tests/support/continuous_integration.h"
#include "tests/support/required.h"
#include "tests/support/simulated_headset.h"
#include "tests/support/test_application.h"

namespace orvale {
namespace {

using testing::ElementsAre;

// What the components of a scene hear of the application's focus and pause.
class Watcher : public Component {
public:
    explicit Watcher(std::vector<std::string>& heard) : heard(heard) {}

private:
    void OnApplicationFocus(bool focused) override { heard.emplace_back(focused ? "focused" : "unfocused"); }
    void OnApplicationPause(bool paused) override { heard.emplace_back(paused ? "paused" : "resumed"); }

    std::vector<std::string>& heard;
};

// The whole application in the simulated headset, on real time. Without the headset built the tests are skipped, and
// in CI, where scripts/setup has built it, they fail.
class Headset : public testing::Test {
protected:
    void SetUp() override {
        if (SimulatedHeadset::Build()) return;
        if (RunsInContinuousIntegration()) FAIL() << "scripts/setup has not built the simulated headset";
        GTEST_SKIP() << "scripts/setup builds the simulated headset";
    }

    // The simulated headset has to exist before OpenHeadset is called. The listener subscribes
    // after the application has started and before the first frame is run here, which is early
    // enough to hear "acquired".
    void Start(SimulatedHeadset::Controllers controllers = SimulatedHeadset::Controllers::None) {
        headset.emplace(controllers);
        application = Required(Application::Start(launch, Required(OpenHeadset()), clock));
        // As a scene would have it, in every scene.
        Node& listener = Node::Create("Observer");
        // Without this the listener would go with the scene it was created in, and later events
        // would be missed.
        listener.KeepAcrossScenes();
        listener.Add<Watcher>(heard);
        HMDObserver& observer = listener.Add<OculusHMDObserver>();
        for (const auto& [event, name] : {std::pair(&observer.OnHMDAcquired, "acquired"),
                                          {&observer.OnHMDLost, "lost"},
                                          {&observer.OnHMDMounted, "mounted"},
                                          {&observer.OnHMDUnmounted, "unmounted"}})
            event->Subscribe([this, name] { heard.emplace_back(name); });
        // Once set, the flag stays set, whatever other headset events follow.
        State<Input>().OnHeadset.Subscribe(
            [this](HeadsetEvent event) { recentred |= event == HeadsetEvent::Recentred; });
    }

    World& GetWorld() { return application->GetWorld(); }

    // Runs frames until the condition holds, the application quits, a minute has passed or the frames are run.
    template <class Condition>
    bool RunUntil(const Condition& condition, int frames = std::numeric_limits<int>::max()) {
        // The limit is wall-clock time, because the frames are paced by the headset. The frame
        // count is tested last and lowered once per round: with 2 the body runs twice and the
        // third test ends the loop. The condition is evaluated again on return, so running out of
        // time or frames gives false unless the last frame fulfilled it.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!condition() && !GetWorld().QuitRequested() && std::chrono::steady_clock::now() < limit &&
               frames-- > 0) {
            // Waiting comes first, so that each frame of the world is run in step with the
            // headset.
            Service<Device>().WaitForNextFrame();
            GetWorld().RunFrame();
        }
        return condition();
    }

    static std::uint64_t FramesShown() { return StereoFramesShown(Service<Device>()); }
    bool RunUntilShown() {
        return RunUntil([&] { return std::ranges::count(heard, "acquired") == 1 && FramesShown() > 0; });
    }

    // Declared ahead of launch, whose initialiser reads it; the members are built in this order.
    const TemporaryFolder folder;
    const Launch launch{.configuration = Required(ParseConfiguration(OfflineConfigurationText(), folder.Path())),
                        .dataFolder = folder / "data",
                        .stateFolder = folder / "state",
                        .secrets = ProtectedStorage::Backing::File,
                        .audio = AudioDevice::Capture};
    SteadyClock clock;
    // Outlive the application, whose components write them.
    std::vector<std::string> heard;
    bool recentred = false;
    std::optional<SimulatedHeadset> headset;
    // Declared last and so destroyed first, while the simulated headset, the clock and the folder
    // still exist.
    std::unique_ptr<Application> application;
};

TEST_F(Headset, RunsASessionOnTheRuntime) {
    Start();
    ASSERT_TRUE(RunUntilShown());
    EXPECT_TRUE(State<Input>().userPresent);
    EXPECT_FALSE(GetWorld().Paused());
    // Time already spent on drawing. Comparing against it makes the next wait prove that drawing
    // goes on, not just that it once happened.
    const auto drawnSoFar = Service<Renderer>().RasterisingTime();
    EXPECT_TRUE(RunUntil([&] { return FramesShown() > 30 && Service<Renderer>().RasterisingTime() > drawnSoFar; }));
    EXPECT_EQ(SaveCamera::Instance()->GetHeadObject()->Name(), "Head");

    Service<Device>().Recentre();
    // The event arrives in some later frame, so the head's pose is not read before it has been
    // heard.
    ASSERT_TRUE(RunUntil([&] { return recentred; }));
    const Node& head = *SaveCamera::Instance()->GetHeadObject();
    EXPECT_LT(glm::length(head.Position()), 0.02f);
    EXPECT_NEAR(SignedDegrees(head.Euler().y), 0, 1);
    EXPECT_FALSE(GetWorld().QuitRequested());
}

TEST_F(Headset, PausesWhileAnotherApplicationHoldsTheHeadset) {
    Start();
    ASSERT_TRUE(RunUntilShown());

    ASSERT_TRUE(Succeeded(WriteFile(folder / "other.toml", OfflineConfigurationText())));
    // The second process gets the simulation's environment and thereby meets the same runtime. It
    // is held in an optional so that it can be ended in the middle of the test.
    std::optional<ChildProcess> other(
        std::in_place, std::vector<std::string>{BuiltProgram("orvale"), "--headset", "--config", folder / "other.toml"},
        headset->Environment());
    EXPECT_TRUE(RunUntil([&] { return GetWorld().Paused(); })) << other->Errors();
    // Ending the other process gives the headset back.
    other.reset();
    EXPECT_TRUE(RunUntil([&] { return std::ranges::count(heard, "focused") == 1; }));
    // "focused" is both the event waited for and the last one expected, so the list is complete
    // when it is compared. Coming back undoes the loss step by step.
    EXPECT_THAT(heard, ElementsAre("acquired", "unfocused", "unmounted", "paused", "mounted", "resumed", "focused"));
    EXPECT_FALSE(GetWorld().QuitRequested());
}

TEST_F(Headset, QuitsWhenTheRuntimeGoesAway) {
    Start();
    ASSERT_TRUE(RunUntilShown());
    headset->Stop();
    EXPECT_TRUE(RunUntil([&] { return GetWorld().QuitRequested(); }));
    // A runtime that disappears is reported as a loss at once, with no unfocused or paused before
    // it.
    EXPECT_THAT(heard, ElementsAre("acquired", "lost"));
}

TEST_F(Headset, TurnsTheControllersToTheHeadOnAReset) {
    Start(SimulatedHeadset::Controllers::RightHand);
    ASSERT_TRUE(RunUntilShown());
    Input& input = State<Input>();
    // Heading of the head minus that of the controller, folded around zero, so that 358 degrees
    // count as -2.
    const auto apart = [&] {
        return SignedDegrees(ToEuler(input.head.value_or(Pose{}).rotation).y -
                             ToEuler(input.Controller(Hand::Right).aim.rotation).y);
    };
    // The simulated head sways by some degrees either way, and its controller stands still.
    ASSERT_TRUE(RunUntil([&] { return input.Controller(Hand::Right).connected && std::abs(apart()) > 4; }));
    const Vec3 held = input.Controller(Hand::Right).aim.position;
    Service<Device>().ResetControllers();
    // A condition that never holds makes this run exactly two frames, and the false it returns is
    // of no interest.
    RunUntil([&] { return false; }, 2);
    // The head goes on swaying, by up to 3 degrees a second, while the frames after the reset are drawn.
    EXPECT_NEAR(apart(), 0, 1.5);
    // The reset may turn the controller but must not move it.
    EXPECT_LT(glm::distance(input.Controller(Hand::Right).aim.position, held), 0.01f);
}

}  // namespace
}  // namespace orvale

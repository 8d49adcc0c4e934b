#include <gtest/gtest.h>

#include <cstdlib>

#include "frontend/rig/save_camera.h"
#include "platform/headset/headset_device.h"
#include "tests/support/required.h"
#include "tests/support/test_application.h"

namespace orvale {
namespace {

// Needs a running OpenXR runtime with a headset, real or simulated; docs/headset.md says how to get one.
TEST(Headset, RunsASessionOnTheRuntime) {
    if (!std::getenv("XR_RUNTIME_JSON")) GTEST_SKIP() << "XR_RUNTIME_JSON names no OpenXR runtime";
    const TemporaryFolder folder;
    const Launch launch{.configuration = Required(ParseConfiguration(OfflineConfigurationText(), folder.Path())),
                        .dataFolder = folder / "data",
                        .stateFolder = folder / "state",
                        .secrets = ProtectedStorage::Backing::File,
                        .audio = AudioDevice::Capture};
    SteadyClock clock;
    std::vector<HeadsetEvent> events;
    const auto application = Required(Application::Start(launch, Required(OpenHeadset()), clock));
    World& world = application->GetWorld();
    State<Input>().OnHeadset.Subscribe([&](HeadsetEvent event) { events.push_back(event); });

    const auto runUntil = [&](const auto& condition) {
        for (const double limit = Time().now + 60; !condition() && !world.QuitRequested() && Time().now < limit;) {
            Service<Device>().WaitForNextFrame();
            world.RunFrame();
        }
        return condition();
    };
    const auto heard = [&](HeadsetEvent event) { return std::ranges::count(events, event) == 1; };

    ASSERT_TRUE(runUntil([&] { return heard(HeadsetEvent::Acquired) && Time().frame > 30; }));
    const auto drawnSoFar = Service<Renderer>().RasterisingTime();
    EXPECT_TRUE(runUntil([&] { return Service<Renderer>().RasterisingTime() > drawnSoFar; }));
    EXPECT_EQ(SaveCamera::Instance()->GetHeadObject()->Name(), "Head");

    Service<Device>().Recentre();
    ASSERT_TRUE(runUntil([&] { return heard(HeadsetEvent::Recentred); }));
    const Node& head = *SaveCamera::Instance()->GetHeadObject();
    EXPECT_LT(glm::length(head.Position()), 0.02f);
    EXPECT_NEAR(SignedDegrees(head.Euler().y), 0, 1);
    EXPECT_FALSE(world.QuitRequested());
}

}  // namespace
}  // namespace orvale

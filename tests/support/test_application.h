#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "app/application.h"
#include "tests/support/temporary_folder.h"
#include "tools/drive/driver.h"

namespace orvale {

// A complete configuration whose every address refuses connections. Top-level keys go before it, further tables after.
std::string OfflineConfigurationText();

// The same for the operator console, signed in to the class's account, whose key the headsets of a test prove.
std::string ConsoleConfigurationText();

// For EXPECT_TRUE, with the failure's message.
testing::AssertionResult Succeeded(const Result<>& result);

// The whole application inside the test: off-screen, silent, with folders of its own and a stepped clock. A frame is
// 1/64 s unless `clock.step` is changed. Of several, the one used last has the current world.
class TestApplication {
public:
    // Starts it and runs it up to its first scene that stays. Relative paths in the text lie in `folder`.
    explicit TestApplication(const std::string& configurationText = OfflineConfigurationText(),
                             OffScreenDevice::Kind device = OffScreenDevice::Kind::HandHeld);

    // Quits, and starts again with the same folders and `launch` as it is now.
    void Restart();

    // Runs the steps of a drive script: `ASSERT_TRUE(app.Drive("click OK\nwait-scene Deze"))`.
    testing::AssertionResult Drive(std::string_view script);
    Driver& GetDriver() { return *driver; }
    World& GetWorld() { return driver->GetWorld(); }

    TemporaryFolder folder;
    Launch launch;
    SteppedClock clock;
    // Called between its frames; the place to run the frames of another application.
    std::function<void()> betweenFrames;

private:
    OffScreenDevice::Kind device;
    std::unique_ptr<Application> application;
    std::optional<Driver> driver;
};

}  // namespace orvale

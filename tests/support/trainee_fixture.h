#pragma once

#include "tests/support/cloud_fixture.h"
#include "tests/support/test_application.h"

namespace orvale {

// A trainee's whole application at the sign-in form, with a cloud of its own. Its frames are long, so that the front
// end's fixed waits pass quickly.
class TraineeFixture {
public:
    // `tables` go at the end of the configuration.
    explicit TraineeFixture(const cloud::DeviceSetup& setup = {},
                            OffScreenDevice::Kind device = OffScreenDevice::Kind::HandHeld,
                            std::string_view tables = {});

    // "研修 1" and so on, in three categories.
    void PublishScenarios(int count);
    // Fills in the form and presses its button.
    testing::AssertionResult SubmitForm();
    // The same, then declines the offer to join the group.
    testing::AssertionResult SignIn();

    testing::AssertionResult Until(std::string_view what, const std::function<bool()>& condition);
    bool Shows(std::string_view piece);

    TemporaryFolder folder;
    CloudFixture cloud;
    TestApplication app;
};

}  // namespace orvale

/*
 * Sets up a trainee's application against a cloud of its own. The constructor has the cloud write
 * a configuration file, reads it back and starts the application with it. The other methods
 * publish scenarios, drive the sign-in form or examine the texts that the driver sees.
 */
#include "tests/support/trainee_fixture.h"

#include <algorithm>

#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "tests/support/required.h"

namespace orvale {
namespace {

std::string ConfigurationOf(const CloudFixture& cloud, const cloud::DeviceSetup& setup,
                            const std::filesystem::path& file) {
    cloud.SetUpDevice(file, setup);
    return Required(ReadTextFile(file));
}

}  // namespace

// The class must declare the folder and the cloud before the application, because the
// application's initializer uses both.
TraineeFixture::TraineeFixture(const cloud::DeviceSetup& setup, OffScreenDevice::Kind device, std::string_view tables)
    : app(ConfigurationOf(cloud, setup, folder / "config.toml") + "\n" + std::string(tables), device) {
    app.clock.step = 1.0 / 8;
}

void TraineeFixture::PublishScenarios(int count) {
    const JsonScenarioCategory categories[] = {{"safety", "安全教育"}, {"service", "接客"}, {"care", "介護"}};
    for (int number = 1; number <= count; ++number) {
        // The remainder picks the category: number 1 is "service", 2 is "care" and 3 is "safety".
        cloud::ScenarioSource source = SmallScenario(fmt::format("s{}", number), {categories[number % 3]});
        source.record.name = fmt::format("研修 {}", number);
        cloud.Publish(source);
    }
}

testing::AssertionResult TraineeFixture::SubmitForm() {
    return app.Drive(fmt::format("type userId {}\ntype password {}\ntype deviceId headset-1\nclick signinButton",
                                 CloudFixture::kUser, CloudFixture::kPassword));
}

testing::AssertionResult TraineeFixture::SignIn() {
    const testing::AssertionResult submitted = SubmitForm();
    // A failed submission is returned as it is, so that its message is not lost behind a later
    // click.
    return submitted ? app.Drive("click <いいえ>") : submitted;
}

testing::AssertionResult TraineeFixture::Until(std::string_view what, const std::function<bool()>& condition) {
    return Succeeded(app.GetDriver().WaitUntil(what, condition));
}

bool TraineeFixture::Shows(std::string_view piece) {
    return std::ranges::any_of(app.GetDriver().Texts(), [&](const std::string& text) { return Contains(text, piece); });
}

}  // namespace orvale

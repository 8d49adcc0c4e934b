#include "tests/support/test_application.h"

#include "frontend/scene/input_scene_select.h"
#include "platform/store/files.h"
#include "tests/support/class_account.h"
#include "tests/support/required.h"
#include "tools/drive/script.h"

namespace orvale {

std::string OfflineConfigurationText() {
    return R"(
[cipher]
key = "0123456789abcdef"
iv = "fedcba9876543210"

[probes]
signin = "http://127.0.0.1:1/"
watchdog = "http://127.0.0.1:1/"

[cloud.prod]
bucket = "lessons"

[lan]
port = 0
discovery_address = "127.255.255.255"
)";
}

std::string ConsoleConfigurationText() {
    static const TemporaryFolder folder;
    static const std::filesystem::path file = [] {
        if (!WriteFile(folder / "lan-password", ClassAccount::kPassword, FileAccess::OwnerOnly)) {
            throw std::runtime_error("the console's password file cannot be written");
        }
        return folder / "lan-password";
    }();
    return fmt::format("role = 'controller'\n{}account = '{}'\npassword_file = '{}'\n", OfflineConfigurationText(),
                       ClassAccount::kUser, file.string());
}

testing::AssertionResult Succeeded(const Result<>& result) {
    return result ? testing::AssertionSuccess() : testing::AssertionFailure() << result.Failure().message;
}

TestApplication::TestApplication(const std::string& configurationText, OffScreenDevice::Kind device)
    : launch{.configuration = Required(ParseConfiguration(configurationText, folder.Path())),
             .dataFolder = folder / "data",
             .stateFolder = folder / "state",
             .secrets = ProtectedStorage::Backing::File,
             .audio = AudioDevice::Capture},
      device(device) {
    Restart();
}

void TestApplication::Restart() {
    application.reset();
    application = Required(Application::Start(launch, Required(OffScreenDevice::Open(device)), clock));
    driver.emplace(application->GetWorld(), [this] {
        application->GetWorld().Queue().WaitForWork(std::chrono::milliseconds(1));
        if (betweenFrames) betweenFrames();
        return true;
    });
    application->GetWorld().RunFrame();
    if (Scenes().ActiveName() != InputSceneSelect::SceneName) return;
    // One frame loads the input scene and one starts it; both would undo what a test sets up.
    application->GetWorld().RunFrame();
    application->GetWorld().RunFrame();
}

testing::AssertionResult TestApplication::Drive(std::string_view script) {
    for (const Step& step : Required(ParseScript(script))) {
        if (const Result<> outcome = step.Run(*driver); !outcome) return Succeeded(outcome);
    }
    return testing::AssertionSuccess();
}

}  // namespace orvale

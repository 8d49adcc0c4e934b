/*
 * Builds configuration texts and runs a whole application inside a test. The constructor fills in
 * the launch settings from the text and the folder, stores a console's password where one is
 * needed, and leaves the start to Restart, which makes the application and a driver bound to its
 * world. Drive then parses a script and runs its steps on that driver.
 */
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
    // The role is a top-level key, so it must stand before the first table. The account ends up in
    // [lan], because that is the last table of the offline text.
    return fmt::format("role = 'controller'\n{}account = '{}'\n", OfflineConfigurationText(), ClassAccount::kUser);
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
    // Where the set-up tool leaves a console's password.
    if (launch.configuration.role == Configuration::Role::Controller && !launch.configuration.lan.account.empty()) {
        if (!ProtectedStorage(launch.stateFolder, launch.secrets).Set("tsrk_onpre_pass", ClassAccount::kPassword)) {
            throw std::runtime_error("the console's password cannot be stored");
        }
    }
    Restart();
}

void TestApplication::Restart() {
    // The old application goes first, so that two of them do not use the same folders at once.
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
        // The first step that fails ends the script, and its message becomes the assertion's.
        if (const Result<> outcome = step.Run(*driver); !outcome) return Succeeded(outcome);
    }
    return testing::AssertionSuccess();
}

}  // namespace orvale

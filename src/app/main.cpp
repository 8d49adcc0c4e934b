#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>

#include "app/application.h"
#include "app/command_line.h"
#include "app/lan_account_setup.h"
#include "platform/device/debug_log.h"
#include "platform/headset/headset_device.h"
#include "platform/window/desktop_message.h"
#include "platform/window/window_device.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

enum class DeviceChoice { Any, Headset, Window };

Result<std::unique_ptr<Device>> OpenDevice(DeviceChoice choice) {
    if (choice == DeviceChoice::Window) return OpenWindow();
    Result<std::unique_ptr<Device>> headset = OpenHeadset();
    if (headset || choice == DeviceChoice::Headset) return headset;
    Log::Info("Opening a window: {}", headset.Failure().message);
    return OpenWindow();
}

// Started from the desktop's menu, it has nobody to read its standard error, so what stops it from starting is shown on
// the desktop as well; at a terminal, the line is enough.
int Refuse(const CommandLine& program, int status, std::string_view message) {
    program.Complain(status, message);
    if (isatty(STDERR_FILENO) == 0) {
        const std::string_view why =
            status == kExitWrongUsage ? "設定を読み込めないため、起動できません。" : "起動できませんでした。";
        ShowDesktopMessage("Orvale", fmt::format("{}\n\n{}", why, message));
    }
    return status;
}

struct Refusal {
    int status;
    std::string message;
};

// Runs until it is told to stop. A desktop box about a failure is shown only once this has returned, so that the stop
// signals end the program again while the box waits.
std::optional<Refusal> Play(const Launch& launch, DeviceChoice choice) {
    const StopSignals signals;
    const DebugLog log;
    Result<std::unique_ptr<Device>> device = OpenDevice(choice);
    if (!device) return Refusal{kExitFailure, device.Failure().message};
    SteadyClock clock;
    const Result<std::unique_ptr<Application>> application = Application::Start(launch, std::move(*device), clock);
    if (!application) return Refusal{kExitFailure, application.Failure().message};
    (*application)->Run(signals);
    return std::nullopt;
}

// Typing the password at a terminal shows no characters; piped input is read as it comes.
class HiddenTyping {
public:
    HiddenTyping() {
        if (isatty(STDIN_FILENO) == 0 || tcgetattr(STDIN_FILENO, &before) != 0) return;
        termios hidden = before;
        hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        hidden.c_lflag |= ECHONL;
        hiding = tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden) == 0;
        if (hiding) fmt::print(stderr, "Password: ");
    }
    ~HiddenTyping() {
        if (hiding) tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
    }
    HiddenTyping(const HiddenTyping&) = delete;
    HiddenTyping& operator=(const HiddenTyping&) = delete;

private:
    termios before{};
    bool hiding = false;
};

// Unattended set-up of a console: the account comes from the command line or the configuration, the password from
// standard input.
int SetUpConsole(const CommandLine& program, const Launch& launch, std::string account) {
    if (account.empty()) account = launch.configuration.lan.account;
    if (account.empty()) return program.Complain(kExitWrongUsage, "--lan-account: needed, as lan.account is not set");
    const Result<> stored = [&] {
        const HiddenTyping typing;
        return StoreLanAccount(launch, account, std::cin);
    }();
    if (!stored) return program.Complain(kExitFailure, stored.Failure().message);
    fmt::print("The password of the on-premises account {} is stored.\n", account);
    return kExitSuccess;
}

int Run(int argc, char** argv) {
    std::string file = DefaultConfigurationFile();
    DeviceChoice choice = DeviceChoice::Any;
    Launch launch;
    bool storeLanPassword = false;
    std::string lanAccount;

    CommandLine program("orvale", "Classroom training in virtual reality.");
    program.add_option("--config", file, "The configuration")->type_name("FILE")->capture_default_str();
    CLI::Option* headset = program.add_flag_callback(
        "--headset", [&] { choice = DeviceChoice::Headset; },
        "Run in an OpenXR headset; the default where there is one");
    program
        .add_flag_callback(
            "--window", [&] { choice = DeviceChoice::Window; }, "Run in a desktop window")
        ->excludes(headset);
    program.add_option("STREAM", launch.stream, "The address of a panorama stream to try out");
    CLI::Option* store = program.add_flag(
        "--store-lan-password", storeLanPassword,
        "Read the on-premises password from the first line of standard input, store it for the console with its "
        "account, and exit; it is never taken as an argument");
    program.add_option("--lan-account", lanAccount, "The account for --store-lan-password; by default lan.account")
        ->type_name("NAME")
        ->needs(store);
    if (const std::optional<int> status = program.Read(argc, argv)) return *status;

    Result<Configuration> configuration = LoadConfiguration(file);
    // A set-up runs from a script, where nobody would see a box on the desktop.
    if (!configuration && storeLanPassword) return program.Complain(kExitWrongUsage, configuration.Failure().message);
    if (!configuration) return Refuse(program, kExitWrongUsage, configuration.Failure().message);
    launch.configuration = std::move(*configuration);
    if (storeLanPassword) return SetUpConsole(program, launch, std::move(lanAccount));

    if (const std::optional<Refusal> refusal = Play(launch, choice)) {
        return Refuse(program, refusal->status, refusal->message);
    }
    return kExitSuccess;
}

}  // namespace
}  // namespace orvale

int main(int argc, char** argv) {
    return orvale::Run(argc, argv);
}

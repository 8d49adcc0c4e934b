/*
 * Runs the application off-screen and steers it by a script. Run reads the options, the
 * configuration and the script; Drive opens the device and starts the application; Follow then
 * takes turns between steps and frames until the script ends, something fails or a stop signal
 * arrives. Input that cannot be used ends with kExitWrongUsage, a failed start or step with
 * kExitFailure.
 */
#include "app/application.h"
#include "app/command_line.h"
#include "platform/device/debug_log.h"
#include "platform/store/files.h"
#include "runtime/core/numbers.h"
#include "tools/drive/script_input.h"

namespace orvale {
namespace {

std::string StepsHelp() {
    std::string help = "Steps, one a line:";
    for (const StepKind& kind : AllSteps()) help += "\n  " + kind.usage;
    return help;
}

int Follow(ScriptInput& script, World& world, const StopSignals& signals, const CommandLine& program) {
    // The driver calls this before each frame. Returning false after a signal makes a step that is
    // still waiting fail, so a long wait does not hold up the end.
    Driver driver(world, [&] {
        Service<Device>().WaitForNextFrame();
        return !signals.Received();
    });
    driver.RunFrame();
    while (!script.Ended() && !signals.Received()) {
        // While no step is ready the world still runs frames, so the application goes on as the
        // script is being written.
        if (const std::optional<Step> step = script.Next()) {
            const Result<> outcome = step->Run(driver);
            // A step that fails after a signal was merely cut short, so it is not reported and the
            // exit status is success.
            if (!outcome && !signals.Received()) return program.Complain(kExitFailure, outcome.Failure().message);
        } else if (!driver.RunFrame()) {
            break;
        }
        if (const Result<> read = script.Receive(); !read)
            return program.Complain(kExitWrongUsage, read.Failure().message);
    }
    return kExitSuccess;
}

int Drive(const Launch& launch, OffScreenDevice::Kind kind, double speed, ScriptInput& script,
          const CommandLine& program) {
    // Beyond this a faster clock makes frames longer, not more.
    constexpr double kFastestPace = 4;
    const StopSignals signals;
    const DebugLog log;
    Result<std::unique_ptr<OffScreenDevice>> device = OffScreenDevice::Open(kind);
    if (!device) return program.Complain(kExitFailure, device.Failure().message);
    (*device)->pace = std::clamp(speed, 1.0, kFastestPace);
    // The clock takes the full speed, but the pace stays within 1 to 4: a speed of 10 gives a pace
    // of 4, and 0.5 gives 1. Locals go in reverse order, so the clock outlives the application
    // declared after it.
    SteadyClock clock(speed);
    const Result<std::unique_ptr<Application>> application = Application::Start(launch, std::move(*device), clock);
    if (!application) return program.Complain(kExitFailure, application.Failure().message);
    return Follow(script, (*application)->GetWorld(), signals, program);
}

int Run(int argc, char** argv) {
    std::string file;
    std::string speedText = "1";
    std::string scriptFile = "-";
    OffScreenDevice::Kind kind = OffScreenDevice::Kind::HandHeld;
    Launch launch;

    CommandLine program("orvale-drive", "Runs Orvale off-screen, steered by a script.");
    program.add_option("--config", file, "The configuration")->type_name("FILE")->required();
    program.add_option("--speed", speedText, "Run the application's clock N times faster")->type_name("N");
    program.add_flag_callback(
        "--headset", [&] { kind = OffScreenDevice::Kind::Headset; }, "Be a headset, not a tablet");
    program.add_option("--stream", launch.stream, "What orvale takes as STREAM")->type_name("ADDRESS");
    program.add_option("SCRIPT", scriptFile, "The script; standard input by default");
    program.footer(StepsHelp());
    if (const std::optional<int> status = program.Read(argc, argv)) return *status;

    // Text that ParseDouble rejects becomes 0 and fails the range check below with the same
    // message.
    const double speed = ParseDouble(speedText).value_or(0);
    if (speed <= 0 || speed > 1000) return program.Complain(kExitWrongUsage, "--speed: must be above 0, up to 1000");
    Result<Configuration> configuration = LoadConfiguration(file);
    if (!configuration) return program.Complain(kExitWrongUsage, configuration.Failure().message);
    launch.configuration = std::move(*configuration);

    ScriptInput script;
    if (scriptFile != "-") {
        const Result<std::string> text = ReadTextFile(scriptFile);
        if (!text) return program.Complain(kExitWrongUsage, "SCRIPT: " + text.Failure().message);
        script = ScriptInput(*text);
    }
    // An unusable script ends the program here, before a device is opened.
    if (const Result<> read = script.Receive(); !read) return program.Complain(kExitWrongUsage, read.Failure().message);
    return Drive(launch, kind, speed, script, program);
}

}  // namespace
}  // namespace orvale

int main(int argc, char** argv) {
    return orvale::Run(argc, argv);
}

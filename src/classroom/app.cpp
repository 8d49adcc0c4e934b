#include "classroom/app.h"

#include "classroom/network_utility.h"
#include "engine/services/restart_application.h"
#include "platform/device/launch.h"
#include "runtime/core/log.h"
#include "runtime/scene/world.h"

namespace orvale::inline Brookvane::inline Network::App {

void Open(const std::string& applicationIdentifier, std::chrono::milliseconds delay) {
    const ClassroomSettings& settings = ClassroomSettings::Get();
    // A second request in the same frame would start a second copy.
    if (World::Current().QuitRequested()) return;
    if (applicationIdentifier == settings.package) return Utils::RestartApplication::Execute(delay);

    const auto application = settings.applications.find(applicationIdentifier);
    if (application == settings.applications.end()) {
        return Log::Warning("No application is configured as \"{}\"", applicationIdentifier);
    }
    if (const Result<> booked = LaunchDetached(application->second, delay); !booked) {
        return Log::Error("\"{}\" cannot be opened: {}", applicationIdentifier, booked.Failure().message);
    }
    World::Current().RequestQuit();
}

}  // namespace orvale::inline Brookvane::inline Network::App

/*
 * Builds the application around a world and a device, then runs frames until told to stop.
 */
#include "app/application.h"

#include "app/start_up.h"
#include "platform/text/system_typeface.h"

namespace orvale {

Result<std::unique_ptr<Application>> Application::Start(const Launch& launch, std::unique_ptr<Device> device,
                                                        Clock& clock) {
    // Opened first, so that a failure returns before a world exists or the device is installed.
    Result<std::unique_ptr<Typeface>> typeface = OpenSystemTypeface();
    if (!typeface) return typeface.Failure();

    std::unique_ptr<Application> application(new Application(clock));
    application->world.Adopt(std::move(*typeface));
    Device::Install(std::move(device));
    StartUp(application->world, launch);
    return application;
}

void Application::Run(const StopSignals& signals) {
    // Tested before each frame: a signal that came earlier means no further frame.
    while (!world.QuitRequested() && !signals.Received()) {
        world.RunFrame();
        Service<Device>().WaitForNextFrame();
    }
}

}  // namespace orvale

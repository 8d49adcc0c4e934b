#pragma once

#include <memory>

#include "app/launch.h"
#include "platform/device/device.h"
#include "platform/device/stop_signals.h"
#include "runtime/scene/world.h"

namespace orvale {

// Orvale, started up on a device. Several can live in one process.
class Application {
public:
    // Its world becomes the current one. The first scene is there after the first frame. The clock outlives it.
    static Result<std::unique_ptr<Application>> Start(const Launch& launch, std::unique_ptr<Device> device,
                                                      Clock& clock);

    // The main loop: until the application quits or a signal arrives.
    void Run(const StopSignals& signals);

    World& GetWorld() { return world; }

private:
    explicit Application(Clock& clock) : world(clock) {}

    World world;
};

}  // namespace orvale

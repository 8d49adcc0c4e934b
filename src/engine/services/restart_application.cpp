/*
 * Restarts the program by booking a new run and then asking the world to quit. The booking
 * function lives in the world's state, where Booker lets it be replaced. RestartApplicationSetting
 * triggers a restart from the plot completion event.
 */
#include "engine/services/restart_application.h"

#include "engine/common.h"
#include "engine/plot/plot_manager.h"
#include "platform/device/launch.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

struct Relaunch {
    Utils::RestartApplication::Booking book = BookRelaunch;
};

}  // namespace

void Utils::RestartApplication::Execute(std::chrono::milliseconds delay) {
    World& world = World::Current();
    // A second request in the same frame would start a second copy.
    if (world.QuitRequested()) return;
    // Booked before the quit request, so a failure leaves the application running.
    const Result<> booked = Booker()(delay);
    if (!booked) return Log::Error("The application cannot restart: {}", booked.Failure().message);
    world.RequestQuit();
}

Utils::RestartApplication::Booking& Utils::RestartApplication::Booker() {
    return State<Relaunch>().book;
}

void RestartApplicationSetting::OnStart() {
    Common::Instance().Plot->OnCompleteEvent.Subscribe(*this, [this](int completed) {
        // With a restartCount of 3, a completed value of 2 does nothing and 3 restarts; kNever
        // fails the first test.
        if (restartCount >= 0 && completed >= restartCount) Utils::RestartApplication::Execute();
    });
}

}  // namespace orvale::inline BV::inline Tessaryn

/*
 * Hands a device to the current world, ties it to the world's poll and render events, and paces
 * frames by the time the next one is due.
 */
#include "platform/device/device.h"

#include <algorithm>
#include <thread>

namespace orvale {

void Device::Install(std::unique_ptr<Device> owned) {
    World& world = World::Current();
    Device& device = world.Adopt(std::move(owned));
    Renderer& renderer = world.Provide<Renderer>(device.Context(), device.UploadPace());
    device.ProvideServices(world);
    world.OnPollDevice.Subscribe(device, [&] { device.Poll(world, State<Input>()); });
    world.OnRender.Subscribe(device, [&] {
        renderer.BeginFrame();
        device.Present(renderer);
    });
}

void Device::WaitForNextFrame() {
    WaitAtRate(World::Current().targetFrameRate);
}

void Device::WaitAtRate(double framesPerSecond) {
    if (framesPerSecond <= 0) return;
    const auto period = std::chrono::round<std::chrono::nanoseconds>(std::chrono::seconds(1) / framesPerSecond);
    // With a period of 10 ms and the last frame due at 100, arriving at 104 waits until 110;
    // arriving at 125 goes on at once, and the next is due at 135.
    frameDue = std::max(frameDue + period, std::chrono::steady_clock::now());
    std::this_thread::sleep_until(frameDue);
}

}  // namespace orvale

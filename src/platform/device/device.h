#pragma once

#include <chrono>
#include <memory>

#include "platform/graphics/renderer.h"
#include "runtime/input/input.h"

namespace orvale {

// What the application is seen and operated through: a headset, a window, or nothing but memory. It is reached as
// Service<Device>().
class Device : public Object {
public:
    // Makes it the current world's device, with a renderer on its context, and gives it its share of every frame.
    static void Install(std::unique_ptr<Device> device);

    // Between frames: blocks until the next one is due. By default, at the world's target frame rate.
    virtual void WaitForNextFrame();

    // Makes where the head is, and the way it faces, the origin and north. Only a headset has anything to do.
    virtual void Recentre() {}
    // Turns the controllers, as they are held now, to point the way that the head faces. Only a headset has
    // controllers.
    virtual void ResetControllers() {}

protected:
    // Blocks until a frame at that rate is due; a late frame is not made up for.
    void WaitAtRate(double framesPerSecond);

    virtual GlContext& Context() = 0;
    virtual Renderer::Uploads UploadPace() const { return Renderer::Uploads::SpreadOverFrames; }
    // As it is installed: whatever else it has to offer the world.
    virtual void ProvideServices(World& /*world*/) {}
    // As a frame begins: writes the input, and tells the world of focus, pause and a request to quit.
    virtual void Poll(World& world, Input& input) = 0;
    // At the frame's render, once the draw list is collected.
    virtual void Present(Renderer& renderer) = 0;

private:
    std::chrono::steady_clock::time_point frameDue;
};

}  // namespace orvale

#pragma once

#include <chrono>
#include <list>
#include <memory>
#include <optional>

#include "platform/graphics/gl_context.h"
#include "platform/graphics/surface.h"
#include "runtime/core/request.h"
#include "runtime/graphics/camera.h"
#include "runtime/graphics/draw_list.h"

namespace orvale {

class RenderPipeline;

// Draws the current world; reached as Service<Renderer>(). It touches GL only in frames that want a picture.
class Renderer {
public:
    // Where frames are watched, a very large bitmap arrives over several of them, and shows when it is complete.
    enum class Uploads { SpreadOverFrames, AtOnce };

    // The context outlives the renderer; textures and meshes may outlive both.
    Renderer(GlContext& context, Uploads uploads);
    ~Renderer();

    // Each of these has the scene drawn at this frame's render, and yields the Rgba8 picture a frame or more later; no
    // frame waits for the device. Sizes are held to what the device can draw.
    Request<Bitmap> Capture(const Viewpoint& viewpoint, PixelSize size);
    // From where the camera stands now, with the picture's own aspect.
    Request<Bitmap> Capture(const Camera& camera, PixelSize size);
    // What the display shows, screen canvases included.
    Request<Bitmap> CaptureDisplay(PixelSize size);

    // The display as it is now. It waits for the device, so it is for tools and tests, between frames.
    Bitmap Screenshot(PixelSize size);

    // The time spent so far in uploading and rasterising. A benchmark takes it off its frames' time to see the rest.
    std::chrono::duration<double> RasterisingTime() const { return rasterisingTime; }

    // For the device, in the world's render. First: collects the draw list and serves the captures.
    void BeginFrame();
    // One eye's view, without screen canvases.
    void Draw(const Viewpoint& viewpoint, const Surface& surface);
    // The main camera's view, side by side if it says so, under the screen canvases.
    void DrawDisplay(const Surface& surface);
    // The same into a framebuffer of the renderer's own, waiting until it is done; for measuring.
    void DrawDisplayUnseen(PixelSize size);

private:
    struct PendingCapture;

    Request<Bitmap> Order(std::optional<Viewpoint> viewpoint, PixelSize size);
    void ServeCaptures();
    template <class Work>
    void WithPipeline(Work work);
    void Collect();

    GlContext& context;
    Uploads uploads;
    DrawList list;
    std::unique_ptr<RenderPipeline> pipeline;
    std::list<PendingCapture> captures;
    std::chrono::duration<double> rasterisingTime{0};
};

}  // namespace orvale

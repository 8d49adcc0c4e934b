/*
 * Serves pictures of the current world from one draw list and one pipeline. BeginFrame collects
 * the list anew, delivers the captures that have arrived and starts those ordered since; Draw and
 * DrawDisplay then work from the same list. Drawing goes through WithPipeline, which makes the
 * context current and adds up the time taken.
 */
#include "platform/graphics/renderer.h"

#include "platform/graphics/read_back.h"
#include "platform/graphics/render_pipeline.h"

namespace orvale {
namespace {

// About two milliseconds of copying; a picture of 8192 by 4096 takes sixteen frames.
constexpr std::size_t kUploadBytesPerFrame = 8 << 20;

}  // namespace

struct Renderer::PendingCapture {
    // None for the display.
    std::optional<Viewpoint> viewpoint;
    PixelSize size;
    Completion<Bitmap> completion;
    // Empty until the scene has been drawn; from then on the capture just waits for its copy.
    std::optional<ReadBack> readBack;
};

Renderer::Renderer(GlContext& context, Uploads uploads) : context(context), uploads(uploads) {
    context.MakeCurrent();
    pipeline = std::make_unique<RenderPipeline>(list);
}

Renderer::~Renderer() {
    // The pipeline is destroyed after this body, and its GL objects need the context.
    context.MakeCurrent();
}

template <class Work>
void Renderer::WithPipeline(Work work) {
    const auto start = std::chrono::steady_clock::now();
    context.MakeCurrent();
    work();
    rasterisingTime += std::chrono::steady_clock::now() - start;
}

Request<Bitmap> Renderer::Capture(const Viewpoint& viewpoint, PixelSize size) {
    return Order(viewpoint, size);
}

Request<Bitmap> Renderer::Capture(const Camera& camera, PixelSize size) {
    // Keeps the aspect below from dividing by zero.
    size = glm::max(size, 1);
    return Order(camera.View(static_cast<float>(size.x) / size.y), size);
}

Request<Bitmap> Renderer::CaptureDisplay(PixelSize size) {
    return Order(std::nullopt, size);
}

Request<Bitmap> Renderer::Order(std::optional<Viewpoint> viewpoint, PixelSize size) {
    // Touches no GL, so ordering is possible whether or not the context is current.
    captures.push_back({viewpoint, size});
    return captures.back().completion.GetRequest();
}

Bitmap Renderer::Screenshot(PixelSize size) {
    // Collected afresh, since the world may have changed after the last frame's list was made.
    Collect();
    Bitmap picture;
    WithPipeline([&] {
        const Surface surface = pipeline->Scratch(size);
        pipeline->DrawDisplay(surface);
        picture = ReadBack(pipeline->Bin(), surface).Take();
    });
    return picture;
}

void Renderer::BeginFrame() {
    Collect();
    if (!captures.empty()) WithPipeline([&] { ServeCaptures(); });
}

void Renderer::Collect() {
    list.Collect();
    pipeline->Invalidate(uploads == Uploads::AtOnce ? SIZE_MAX : kUploadBytesPerFrame);
}

void Renderer::ServeCaptures() {
    // Stops at the first copy still on its way, so pictures are delivered in the order they were
    // requested.
    while (!captures.empty() && captures.front().readBack && captures.front().readBack->Arrived()) {
        captures.front().completion.Deliver(captures.front().readBack->Take());
        captures.pop_front();
    }
    for (PendingCapture& capture : captures) {
        if (capture.readBack) continue;
        // Captures of one size share a framebuffer. That works because the copy is queued before
        // the next capture draws over it.
        const Surface surface = pipeline->Scratch(capture.size);
        capture.viewpoint ? pipeline->Draw(*capture.viewpoint, surface) : pipeline->DrawDisplay(surface);
        capture.readBack.emplace(pipeline->Bin(), surface);
    }
}

void Renderer::Draw(const Viewpoint& viewpoint, const Surface& surface) {
    WithPipeline([&] { pipeline->Draw(viewpoint, surface); });
}

void Renderer::DrawDisplay(const Surface& surface) {
    WithPipeline([&] { pipeline->DrawDisplay(surface); });
}

void Renderer::DrawDisplayUnseen(PixelSize size) {
    WithPipeline([&] {
        pipeline->DrawDisplay(pipeline->Scratch(size));
        // Without this the measured time would cover little more than issuing the commands.
        glFinish();
    });
}

}  // namespace orvale

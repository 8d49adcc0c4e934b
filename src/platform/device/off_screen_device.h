#pragma once

#include <functional>
#include <vector>

#include "platform/device/device.h"
#include "platform/graphics/egl_context.h"

namespace orvale {

// A screen that nobody sees, whose input comes from a script: hand-held with a gyroscope, or a headset. It rasterises
// only when a picture is asked for.
class OffScreenDevice : public Device {
public:
    static constexpr PixelSize kSize{1280, 720};

    enum class Kind { HandHeld, Headset };

    static Result<std::unique_ptr<OffScreenDevice>> Open(Kind kind = Kind::HandHeld);
    OffScreenDevice(std::unique_ptr<EglContext> context, Kind kind) : context(std::move(context)), kind(kind) {}

    // The change is made as the next frame begins, as a real device's would be.
    void Send(std::function<void(Input&)> change) { changes.push_back(std::move(change)); }
    // What the gyroscope, or the headset, reports from the next frame on.
    void SetAttitude(Quat value) { attitude = value; }
    Quat Attitude() const { return attitude; }

    void WaitForNextFrame() override { WaitAtRate(World::Current().targetFrameRate * pace); }
    void Recentre() override;
    void ResetControllers() override;

    // Multiplies the frame rate, for a clock that runs fast.
    double pace = 1;
    // For benchmarks.
    bool rasteriseEveryFrame = false;

protected:
    GlContext& Context() override { return *context; }
    Renderer::Uploads UploadPace() const override { return Renderer::Uploads::AtOnce; }
    void Poll(World& world, Input& input) override;
    void Present(Renderer& renderer) override;

private:
    std::unique_ptr<EglContext> context;
    Kind kind;
    std::vector<std::function<void(Input&)>> changes;
    Quat attitude = kNoRotation;
};

}  // namespace orvale

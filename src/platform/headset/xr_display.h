#pragma once

#include <array>

#include "platform/graphics/gl_object.h"
#include "platform/graphics/renderer.h"
#include "platform/headset/xr_runtime.h"

namespace orvale::xr {

// The two pictures of a headset.
class Display {
public:
    // With the session's context current.
    Result<> Open(const Runtime& runtime, XrSession session);

    // Begins and ends the frame, with each eye's view through the main camera. `head` is the pose in `space` that the
    // camera stands for in this frame.
    Result<> Present(Renderer& renderer, const XrFrameState& frame, XrSpace space, const Pose& head);

    std::array<XrSwapchain, 2> Swapchains() const { return {eyes[0].swapchain.get(), eyes[1].swapchain.get()}; }
    // The frames that the runtime has taken with a picture for each eye.
    std::uint64_t StereoFramesShown() const { return stereoFramesShown; }

private:
    struct EyeTarget {
        PixelSize size{0};
        Swapchain swapchain;
        GlObject depth;
        // One for each image of the swapchain.
        std::vector<GlObject> framebuffers;
    };
    using Views = std::array<XrCompositionLayerProjectionView, 2>;

    Result<> OpenEye(EyeTarget& eye, std::int64_t format, const XrViewConfigurationView& view);
    std::optional<Views> LocateViews(XrTime time, XrSpace space) const;
    static Result<> DrawEye(Renderer& renderer, const EyeTarget& eye, const Viewpoint& viewpoint);

    XrSession session = XR_NULL_HANDLE;
    // Never emptied: these objects last as long as the context.
    GlBinPtr bin = std::make_shared<GlBin>();
    std::array<EyeTarget, 2> eyes;
    std::uint64_t stereoFramesShown = 0;
};

}  // namespace orvale::xr

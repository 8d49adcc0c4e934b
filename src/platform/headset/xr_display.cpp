/*
 * Draws the scene once for each eye and hands both pictures to the OpenXR runtime. Open picks a
 * colour format and gives each eye a swapchain, a depth buffer and a framebuffer for each
 * swapchain image. Present then runs one frame: it locates the eyes for the predicted display
 * time, draws each into its own swapchain and ends the frame with one projection layer, or with
 * none when there is nothing to show. Open must have succeeded, and the caller must have waited
 * for the frame, before Present.
 */
#include "platform/headset/xr_display.h"

#include <algorithm>
#include <cmath>

namespace orvale::xr {
namespace {

constexpr XrViewConfigurationType kStereo = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO;

// The renderer's colours are encoded already, so the runtime must take them for sRGB and GL must not encode them again.
Result<std::int64_t> ChooseFormat(XrSession session) {
    const std::vector<std::int64_t> formats = Enumerate(std::int64_t{}, xrEnumerateSwapchainFormats, session);
    const auto offered = [&](std::int64_t format) { return std::ranges::find(formats, format) != formats.end(); };
    // Writing to an sRGB format makes GL encode, and only the extension offers the switch that
    // stops it, hence both tests. The switch is state of the context, so it holds for later
    // drawing until something enables it again.
    if (offered(GL_SRGB8_ALPHA8) && epoxy_has_gl_extension("GL_EXT_sRGB_write_control")) {
        glDisable(GL_FRAMEBUFFER_SRGB_EXT);
        return GL_SRGB8_ALPHA8;
    }
    if (offered(GL_RGBA8)) return GL_RGBA8;
    return Fail("the runtime offers no 8-bit picture format");
}

// Moves an eye from tracking space into the scene by its offset from the head. With an unturned
// head at (0, 1.6, 0), an eye at (0.032, 1.6, 0) and an unturned camera at (10, 2, 5), the eye
// lands at (10.032, 2, 5). With the camera turned 90 degrees about y it lands at (10, 2, 4.968).
Viewpoint EyeViewpoint(const Camera& camera, const Pose& head, const XrCompositionLayerProjectionView& view, Eye eye) {
    Viewpoint viewpoint = camera.View(1);
    const Pose tracked = FromXr(view.pose);
    const Quat toScene = viewpoint.pose.rotation * glm::inverse(head.rotation);
    viewpoint.pose = {viewpoint.pose.position + toScene * (tracked.position - head.position),
                      toScene * tracked.rotation};
    // The tangents are the frustum's edges at distance 1. Left and down are negative angles as a
    // rule, and the sides may differ: -45 and 40 degrees give -1 and about 0.84.
    viewpoint.frustum = {{std::tan(view.fov.angleLeft), std::tan(view.fov.angleDown)},
                         {std::tan(view.fov.angleRight), std::tan(view.fov.angleUp)}};
    viewpoint.eye = eye;
    return viewpoint;
}

}  // namespace

Result<> Display::Open(const Runtime& runtime, XrSession opened) {
    session = opened;
    const auto views = Enumerate(XrViewConfigurationView{XR_TYPE_VIEW_CONFIGURATION_VIEW},
                                 xrEnumerateViewConfigurationViews, runtime.Handle(), runtime.System(), kStereo);
    if (views.size() != eyes.size()) return Fail("the headset has no stereo view");
    const Result<std::int64_t> format = ChooseFormat(session);
    if (!format) return format.Failure();
    for (std::size_t i = 0; i < eyes.size(); ++i) {
        if (Result<> outcome = OpenEye(eyes[i], *format, views[i]); !outcome) return outcome;
    }
    return {};
}

// Call once for each eye: framebuffers are appended and later looked up by swapchain image index,
// so leftovers from an earlier call would shift that match.
Result<> Display::OpenEye(EyeTarget& eye, std::int64_t format, const XrViewConfigurationView& view) {
    eye.size = PixelSize(view.recommendedImageRectWidth, view.recommendedImageRectHeight);
    const XrSwapchainCreateInfo wanted{
        .type = XR_TYPE_SWAPCHAIN_CREATE_INFO,
        .usageFlags = XR_SWAPCHAIN_USAGE_COLOR_ATTACHMENT_BIT | XR_SWAPCHAIN_USAGE_SAMPLED_BIT,
        .format = format,
        .sampleCount = 1,
        .width = view.recommendedImageRectWidth,
        .height = view.recommendedImageRectHeight,
        .faceCount = 1,
        .arraySize = 1,
        .mipCount = 1};
    ORVALE_XR_TRY(xrCreateSwapchain, session, &wanted, Into(eye.swapchain));

    // One depth buffer serves all the framebuffers of an eye, because DrawEye has only one image
    // acquired at a time. Its size must match the colour images.
    eye.depth = GlObject(bin, GlKind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, eye.depth.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, eye.size.x, eye.size.y);

    const auto listImages = [&](std::uint32_t room, std::uint32_t* count, XrSwapchainImageOpenGLESKHR* images) {
        return xrEnumerateSwapchainImages(eye.swapchain.get(), room, count,
                                          reinterpret_cast<XrSwapchainImageBaseHeader*>(images));
    };
    for (const auto& image :
         Enumerate(XrSwapchainImageOpenGLESKHR{XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_ES_KHR}, listImages)) {
        glBindFramebuffer(GL_FRAMEBUFFER, eye.framebuffers.emplace_back(bin, GlKind::Framebuffer).Name());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image.image, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, eye.depth.Name());
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return Fail("the runtime's pictures cannot be drawn into");
    }
    return eye.framebuffers.empty() ? Fail("xrEnumerateSwapchainImages gave no image") : Result<>();
}

Result<> Display::Present(Renderer& renderer, const XrFrameState& frame, XrSpace space, const Pose& head) {
    ORVALE_XR_TRY(xrBeginFrame, session, nullptr);
    const Camera* camera = Camera::Main();
    // Without views the frame is still ended below, since OpenXR wants an xrEndFrame for a frame
    // that was begun.
    const std::optional<Views> views =
        frame.shouldRender && camera ? LocateViews(frame.predictedDisplayTime, space) : std::nullopt;
    for (std::size_t i = 0; views && i < eyes.size(); ++i) {
        const Viewpoint viewpoint = EyeViewpoint(*camera, head, (*views)[i], static_cast<Eye>(i));
        if (Result<> drawn = DrawEye(renderer, eyes[i], viewpoint); !drawn) return drawn;
    }

    // The layer points into the local views, which must stay alive until xrEndFrame returns.
    const XrCompositionLayerProjection layer{.type = XR_TYPE_COMPOSITION_LAYER_PROJECTION,
                                             .space = space,
                                             .viewCount = std::tuple_size_v<Views>,
                                             .views = views ? views->data() : nullptr};
    const auto* header = reinterpret_cast<const XrCompositionLayerBaseHeader*>(&layer);
    const XrFrameEndInfo end{.type = XR_TYPE_FRAME_END_INFO,
                             .displayTime = frame.predictedDisplayTime,
                             .environmentBlendMode = XR_ENVIRONMENT_BLEND_MODE_OPAQUE,
                             .layerCount = views ? 1u : 0u,
                             .layers = &header};
    ORVALE_XR_TRY(xrEndFrame, session, &end);
    if (views) ++stereoFramesShown;
    return {};
}

std::optional<Display::Views> Display::LocateViews(XrTime time, XrSpace space) const {
    const XrViewLocateInfo when{
        .type = XR_TYPE_VIEW_LOCATE_INFO, .viewConfigurationType = kStereo, .displayTime = time, .space = space};
    XrViewState state{XR_TYPE_VIEW_STATE};
    std::array<XrView, 2> located{{{XR_TYPE_VIEW}, {XR_TYPE_VIEW}}};
    std::uint32_t count = 0;
    // The runtime leaves a pose undefined while its orientation flag is unset, so such a frame
    // shows no layer.
    if (XR_FAILED(xrLocateViews(session, &when, &state, located.size(), &count, located.data())) ||
        !(state.viewStateFlags & XR_VIEW_STATE_ORIENTATION_VALID_BIT))
        return std::nullopt;

    Views views;
    for (std::size_t i = 0; i < views.size(); ++i) {
        // The pose stays in tracking space, unlike the viewpoint that is drawn from, because the
        // runtime corrects the picture for head movement in that space. The rectangle covers the
        // whole image.
        views[i] = {.type = XR_TYPE_COMPOSITION_LAYER_PROJECTION_VIEW,
                    .pose = located[i].pose,
                    .fov = located[i].fov,
                    .subImage = {eyes[i].swapchain.get(), {{0, 0}, {eyes[i].size.x, eyes[i].size.y}}}};
    }
    return views;
}

// OpenXR fixes the order: acquire names the image, wait returns once the runtime has stopped
// reading it, and release hands it back. Release has to come before xrEndFrame, which shows the
// image released last.
Result<> Display::DrawEye(Renderer& renderer, const EyeTarget& eye, const Viewpoint& viewpoint) {
    std::uint32_t index = 0;
    const XrSwapchainImageWaitInfo wait{.type = XR_TYPE_SWAPCHAIN_IMAGE_WAIT_INFO, .timeout = XR_INFINITE_DURATION};
    ORVALE_XR_TRY(xrAcquireSwapchainImage, eye.swapchain.get(), nullptr, &index);
    ORVALE_XR_TRY(xrWaitSwapchainImage, eye.swapchain.get(), &wait);
    renderer.Draw(viewpoint, {.framebuffer = eye.framebuffers.at(index).Name(), .size = eye.size});
    ORVALE_XR_TRY(xrReleaseSwapchainImage, eye.swapchain.get(), nullptr);
    return {};
}

}  // namespace orvale::xr

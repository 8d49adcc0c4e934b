/*
 * Turns GStreamer samples into the program's own pictures and movie descriptions. FrameOf maps a
 * sample's buffer, points the planes into that memory and derives the colour conversion from the
 * caps; DescriptionOf reads the same caps without mapping anything. TrustStreamColors works
 * earlier in the pipeline, on the caps events that reach a parser.
 */
#include "platform/movie/sample_picture.h"

#include <gst/video/video.h>

namespace orvale::gst {
namespace {

std::optional<GstVideoInfo> VideoInfoOf(GstSample& sample) {
    GstVideoInfo info;
    const GstCaps* caps = gst_sample_get_caps(&sample);
    if (!caps || !gst_video_info_from_caps(&info, caps)) return std::nullopt;
    return info;
}

std::shared_ptr<const GstVideoFrame> Map(const GstVideoInfo& info, GstBuffer* buffer) {
    auto mapped = std::make_unique<GstVideoFrame>();
    if (!gst_video_frame_map(mapped.get(), &info, buffer, GST_MAP_READ)) return nullptr;
    // The mapping holds its own reference to the buffer, so the planes outlive the sample.
    // Unmapping has to come before the delete, as it reads the frame.
    return {mapped.release(), [](GstVideoFrame* frame) {
                gst_video_frame_unmap(frame);
                delete frame;
            }};
}

void SetColorConversion(VideoFrame& frame, const GstVideoColorimetry& colorimetry) {
    // ITU-R BT.709, for a stream that names no matrix.
    double red = 0.2126;
    double blue = 0.0722;
    // Kr and Kb are the weights of red and blue in luma, and green gets the rest. An unknown
    // matrix leaves the defaults in place.
    if (double r, b; gst_video_color_matrix_get_Kr_Kb(colorimetry.matrix, &r, &b)) std::tie(red, blue) = {r, b};
    const double green = 1 - red - blue;

    const bool fullRange = colorimetry.range == GST_VIDEO_COLOR_RANGE_0_255;
    // Limited range puts luma in 16 to 235, which is 219 steps, and chroma in 16 to 240, which is
    // 224. The gains stretch both back to full scale: (235 - 16) / 255 * 255 / 219 = 1.
    const float lumaGain = fullRange ? 1 : 255.f / 219;
    const float chromaGain = fullRange ? 1 : 255.f / 224;
    frame.offset = Vec3(fullRange ? 0 : 16, 128, 128) / 255.f;
    // glm takes columns: luma, then Cb, then Cr. With BT.709 at full range, Cb adds 2 * (1 -
    // 0.0722) = 1.8556 to blue and Cr adds 1.5748 to red.
    frame.toRgb = glm::mat3(Vec3(lumaGain), Vec3(0, -2 * blue * (1 - blue) / green, 2 * (1 - blue)) * chromaGain,
                            Vec3(2 * (1 - red), -2 * red * (1 - red) / green, 0) * chromaGain);
}

StereoLayout StereoOf(const GstVideoInfo& info) {
    switch (GST_VIDEO_INFO_MULTIVIEW_MODE(&info)) {
        case GST_VIDEO_MULTIVIEW_MODE_TOP_BOTTOM: return StereoLayout::TopBottom;
        case GST_VIDEO_MULTIVIEW_MODE_SIDE_BY_SIDE: return StereoLayout::LeftRight;
        default: return StereoLayout::Mono;
    }
}

GstPadProbeReturn RemoveColorimetry(GstPad*, GstPadProbeInfo* info, gpointer) {
    GstEvent* event = gst_pad_probe_info_get_event(info);
    if (event->type != GST_EVENT_CAPS) return GST_PAD_PROBE_OK;
    GstCaps* stated = nullptr;
    gst_event_parse_caps(event, &stated);
    // The parsed caps still belong to the event, so the field is removed from a copy.
    const Caps caps(gst_caps_copy(stated));
    gst_structure_remove_field(gst_caps_get_structure(caps.get(), 0), "colorimetry");
    info->data = gst_event_new_caps(caps.get());
    // The probe now carries the new event, so the reference to the old one must be dropped here.
    gst_event_unref(event);
    return GST_PAD_PROBE_OK;
}

}  // namespace

void TrustStreamColors(GstElement& element) {
    const std::string_view type = G_OBJECT_TYPE_NAME(&element);
    if (type != "GstH264Parse" && type != "GstH265Parse") return;
    const Pad input(gst_element_get_static_pad(&element, "sink"));
    gst_pad_add_probe(input.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &RemoveColorimetry, nullptr, nullptr);
}

std::shared_ptr<const VideoFrame> FrameOf(GstSample& sample) {
    const auto info = VideoInfoOf(sample);
    const auto mapped = info ? Map(*info, gst_sample_get_buffer(&sample)) : nullptr;
    if (!mapped) return nullptr;

    auto frame = std::make_shared<VideoFrame>();
    const int planes = GST_VIDEO_FRAME_N_PLANES(mapped);
    frame->layout = planes == 2 ? VideoFrame::Layout::SemiPlanar : VideoFrame::Layout::Planar;
    for (int i = 0; i < planes; ++i) {
        frame->planes[i] = {.data = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(mapped, i)),
                            .width = GST_VIDEO_FRAME_COMP_WIDTH(mapped, i),
                            .height = GST_VIDEO_FRAME_COMP_HEIGHT(mapped, i),
                            .stride = GST_VIDEO_FRAME_PLANE_STRIDE(mapped, i)};
    }
    SetColorConversion(*frame, info->colorimetry);
    // The plane pointers lead into the mapping, which lasts as long as the frame holds it here.
    frame->storage = mapped;
    return frame;
}

std::optional<MovieInfo> DescriptionOf(GstSample& sample) {
    const auto info = VideoInfoOf(sample);
    if (!info) return std::nullopt;
    // 30000/1001 gives about 29.97; a zero denominator gives 0 instead of a division by zero.
    return MovieInfo{.width = info->width,
                     .height = info->height,
                     .frameRate = info->fps_d > 0 ? static_cast<double>(info->fps_n) / info->fps_d : 0,
                     .stereo = StereoOf(*info)};
}

}  // namespace orvale::gst

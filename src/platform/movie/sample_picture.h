#pragma once

#include <optional>

#include "platform/movie/gstreamer.h"
#include "platform/movie/movie_types.h"

namespace orvale::gst {

// The raw video that FrameOf accepts.
inline constexpr const char* kFrameCaps = "video/x-raw, format = { I420, NV12, Y42B, Y444 }";

// The sample's planes where they lie, with its own colour matrix and range; null when it cannot be mapped.
std::shared_ptr<const VideoFrame> FrameOf(GstSample& sample);

// GStreamer 1.22 reads every MP4 file as of limited range, and a parser believes the container before the stream. This
// hides the container's word from an H.264 or H.265 parser; any other element is left alone.
void TrustStreamColors(GstElement& element);

// All but the length.
std::optional<MovieInfo> DescriptionOf(GstSample& sample);

}  // namespace orvale::gst

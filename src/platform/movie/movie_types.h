#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/core/result.h"
#include "runtime/graphics/stereo_layout.h"
#include "runtime/graphics/video_frame.h"

namespace orvale {

using MovieTime = std::chrono::milliseconds;

// Where a movie comes from. The kinds are apart so that an address from a server cannot name a file of this machine.
class MovieSource {
public:
    // An HLS playlist or an MP4 file at an http or https address; any other address fails to open.
    static MovieSource Stream(std::string_view url);
    static MovieSource File(const std::filesystem::path& file);
    // The text of an HLS playlist whose addresses are absolute.
    static MovieSource Playlist(std::string_view text);

    const Result<std::string>& Uri() const { return uri; }

private:
    explicit MovieSource(Result<std::string> value) : uri(std::move(value)) {}

    Result<std::string> uri;
};

struct MovieInfo {
    MovieTime length{0};
    int width = 0;
    int height = 0;
    // 0 when the movie states none.
    double frameRate = 0;
    StereoLayout stereo = StereoLayout::Mono;
};

struct MoviePicture {
    std::shared_ptr<const VideoFrame> frame;
    MovieTime time{0};
};

struct MovieStatistics {
    std::int64_t shownFrames = 0;
    // Skipped by a decoder that fell behind, or replaced before the main loop took them.
    std::int64_t droppedFrames = 0;
    // The furthest that a picture was from the sound's clock when the main loop took it.
    std::chrono::microseconds largestDrift{0};
};

}  // namespace orvale

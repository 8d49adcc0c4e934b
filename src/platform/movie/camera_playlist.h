#pragma once

#include <string_view>
#include <vector>

#include "platform/movie/movie_types.h"

namespace orvale {

// One source for each camera of the HLS playlist that was fetched from `url`, which plays that camera alone with its
// sound. The cameras of a master playlist are the video renditions of its first variant or, when it declares none, its
// variants. A media playlist is a single camera.
Result<std::vector<MovieSource>> ReadCameras(std::string_view playlist, std::string_view url);

}  // namespace orvale

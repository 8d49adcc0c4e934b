#pragma once

#include <string>

#include "tools/cloud/samples/media_cache.h"
#include "tools/cloud/samples/scenery.h"

namespace orvale::cloud {

// Each of these three makes one file, named like its recipe: "<name>.png", "<name>.mp3", "warehouse.jpg".
Recipe SpriteRecipe(const std::string& name, std::string svg);
// `wave` is an expression of ffmpeg's in the time `t`.
Recipe SoundRecipe(const std::string& name, const std::string& wave, float seconds);
Recipe WarehouseRecipe();

// The compass field with the running time on every board, a balloon that circles once, clockwise from north, and a
// tick each second. Makes "normal.mp4" and "low.mp4", and each as HLS: "normal.m3u8" with "normal_<n>.ts", and so on.
Recipe CompassMovieRecipe(TimeOfDay time, std::string balloonSvg);
inline constexpr int kMovieSeconds = 12;

}  // namespace orvale::cloud

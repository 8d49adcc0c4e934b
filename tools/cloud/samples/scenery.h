#pragma once

#include <string>

// The places of the sample content, as equirectangular SVG pictures.
namespace orvale::cloud {

enum class TimeOfDay { Day, Dusk };

// Plots point at its hazards: a spill at yaw 42, a blocked exit at yaw -42, and an extinguisher, in order, at yaw 0.
std::string DrawWarehouse(int width);

// Open country with a board at each point of the compass: N red, E green, S blue, W yellow. Below each letter a dark
// field is left for the running time.
std::string DrawCompassField(int width, TimeOfDay time);
inline constexpr float kClockElevation = -6;

}  // namespace orvale::cloud

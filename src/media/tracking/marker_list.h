#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Marker times in milliseconds, as the marker file and the progress line hold them: numbers joined by ",".
namespace orvale {

// In ascending order. Double quotes, and pieces that are no number, are passed over.
std::vector<float> ParseMarkers(std::string_view text);
std::string FormatMarkers(std::span<const float> markers);

}  // namespace orvale

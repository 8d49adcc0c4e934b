/*
 * Turns marker text into sorted numbers, and numbers back into text.
 */
#include "media/tracking/marker_list.h"

#include <algorithm>
#include <iterator>

#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale {

std::vector<float> ParseMarkers(std::string_view text) {
    std::vector<float> markers;
    // The quotes go before the split, so that "300",x,100 yields the pieces 300, x and 100, and in
    // the end 100, 300.
    for (const std::string& piece : Split(ReplaceAll(text, "\"", ""), ",")) {
        if (const std::optional<float> time = ParseFloat(piece)) markers.push_back(*time);
    }
    std::ranges::sort(markers);
    return markers;
}

// Keeps the order it is given; nothing is sorted here.
std::string FormatMarkers(std::span<const float> markers) {
    std::vector<std::string> pieces;
    std::ranges::transform(markers, std::back_inserter(pieces), FormatFloat);
    return Join(pieces, ",");
}

}  // namespace orvale

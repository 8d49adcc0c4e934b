/*
 * Resamples a picture with separate weights for rows and columns. The column footprints are worked
 * out once; then, for each target row, BlendRows() mixes source rows into one row of floats, from
 * which BlendColumns() makes each byte. The values stay floats in between, so they are rounded
 * only once.
 */
#include "platform/image/resize.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "runtime/core/contract.h"

namespace orvale {
namespace {

// The run of source pixels that makes one target pixel, along one axis. The weights add up to 1.
struct Footprint {
    int first = 0;
    std::vector<float> weights;
};

// A tent filter, as wide as the larger of a source and a target pixel.
Footprint FootprintOf(int target, int sourceSize, int targetSize) {
    const float scale = static_cast<float>(sourceSize) / static_cast<float>(targetSize);
    const float radius = std::max(scale, 1.0f);
    // Pixel centres lie at half positions, hence the two halves. From 4 pixels to 2, target 0 has
    // scale 2, radius 2 and centre 0.5: sources 0 to 2 weigh 0.75, 0.75 and 0.25, which normalise
    // to 3/7, 3/7 and 1/7.
    const float centre = (static_cast<float>(target) + 0.5f) * scale - 0.5f;
    const int last = std::min(static_cast<int>(std::floor(centre + radius)), sourceSize - 1);

    Footprint footprint{std::max(static_cast<int>(std::ceil(centre - radius)), 0)};
    for (int source = footprint.first; source <= last; ++source) {
        footprint.weights.push_back(1 - std::abs(static_cast<float>(source) - centre) / radius);
    }
    const float total = std::accumulate(footprint.weights.begin(), footprint.weights.end(), 0.0f);
    // The raw weights add up to about `radius`, and to less at the borders, where the tent is cut
    // off, so each footprint is divided by its own total.
    for (float& weight : footprint.weights) weight /= total;
    return footprint;
}

std::vector<float> BlendRows(const Bitmap& bitmap, const Footprint& rows) {
    const std::size_t stride = bitmap.Stride();
    std::vector<float> blend(stride);
    const std::uint8_t* row = bitmap.At(0, rows.first);
    for (const float weight : rows.weights) {
        for (std::size_t index = 0; index < stride; ++index) blend[index] += weight * static_cast<float>(row[index]);
        row += stride;
    }
    return blend;
}

std::uint8_t BlendColumns(const std::vector<float>& row, const Footprint& columns, int channel, int channels) {
    // Starting at a half turns the cast's truncation into rounding: 99.6 becomes 100.1, then 100.
    float sum = 0.5f;
    int index = columns.first * channels + channel;
    for (const float weight : columns.weights) {
        sum += weight * row[index];
        index += channels;
    }
    return static_cast<std::uint8_t>(sum);
}

}  // namespace

Bitmap Resize(const Bitmap& bitmap, int width, int height) {
    ORVALE_ASSERT(bitmap.width > 0 && bitmap.height > 0 && width > 0 && height > 0);
    std::vector<Footprint> columns(width);
    for (int x = 0; x < width; ++x) columns[x] = FootprintOf(x, bitmap.width, width);

    Bitmap resized = Bitmap::Blank(width, height, bitmap.format);
    const int channels = bitmap.Channels();
    std::uint8_t* target = resized.pixels.data();
    for (int y = 0; y < height; ++y) {
        const std::vector<float> row = BlendRows(bitmap, FootprintOf(y, bitmap.height, height));
        for (const Footprint& column : columns) {
            for (int channel = 0; channel < channels; ++channel)
                *target++ = BlendColumns(row, column, channel, channels);
        }
    }
    return resized;
}

}  // namespace orvale

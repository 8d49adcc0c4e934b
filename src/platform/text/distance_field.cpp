#include "platform/text/distance_field.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvale {
namespace {

constexpr float kFar = 1e9f;

// The exact squared Euclidean distance transform of Felzenszwalb and Huttenlocher, in linear time.
class DistanceTransform {
public:
    DistanceTransform(int width, int height)
        : width(width), height(height), parabolas(static_cast<std::size_t>(std::max(width, height))) {}

    void Apply(std::vector<float>& grid) {
        for (int x = 0; x < width; ++x) ApplyToLine(&grid[x], width, height);
        for (int y = 0; y < height; ++y) ApplyToLine(&grid[static_cast<std::size_t>(y) * width], 1, width);
    }

private:
    struct Parabola {
        float place;
        float height;
        // Where it becomes the lowest.
        float from;
    };

    void ApplyToLine(float* line, std::ptrdiff_t step, int length) {
        Parabola* const envelope = parabolas.data();
        int count = 0;
        for (int i = 0; i < length; ++i) {
            if (line[i * step] >= kFar) continue;
            Parabola next{static_cast<float>(i), line[i * step], -kFar};
            for (; count > 0; --count) {
                const Parabola& last = envelope[count - 1];
                next.from = ((next.height - last.height) / (next.place - last.place) + next.place + last.place) / 2;
                if (next.from > last.from) break;
            }
            envelope[count++] = next;
        }
        for (int i = 0, lowest = 0; i < length && count > 0; ++i) {
            while (lowest + 1 < count && envelope[lowest + 1].from < i) ++lowest;
            const float offset = i - envelope[lowest].place;
            line[i * step] = envelope[lowest].height + offset * offset;
        }
    }

    int width;
    int height;
    std::vector<Parabola> parabolas;
};

}  // namespace

Bitmap HalfSizeDistanceField(const Bitmap& coverage, float spread) {
    // A partly covered pixel tells how far the outline is from its centre.
    const std::size_t count = coverage.pixels.size();
    std::vector<float> toInside(count);
    std::vector<float> toOutside(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t covered = coverage.pixels[i];
        const float depth = covered / 255.f - 0.5f;
        toInside[i] = covered == 0 ? kFar : depth < 0 ? depth * depth : 0;
        toOutside[i] = covered == 255 ? kFar : depth > 0 ? depth * depth : 0;
    }
    DistanceTransform transform(coverage.width, coverage.height);
    transform.Apply(toInside);
    transform.Apply(toOutside);

    const auto depthAt = [&](std::size_t i) { return std::sqrt(toOutside[i]) - std::sqrt(toInside[i]); };
    Bitmap field = Bitmap::Blank(coverage.width / 2, coverage.height / 2, PixelFormat::R8);
    std::uint8_t* out = field.pixels.data();
    for (std::size_t upper = 0; upper < count; upper += coverage.width) {
        for (int x = 0; x < field.width; ++x, upper += 2) {
            const std::size_t lower = upper + coverage.width;
            const float depth = (depthAt(upper) + depthAt(upper + 1) + depthAt(lower) + depthAt(lower + 1)) / 4 / 2;
            *out++ = std::lround(255 * std::clamp(0.5f + 0.5f * depth / spread, 0.f, 1.f));
        }
    }
    return field;
}

}  // namespace orvale

#include "platform/text/distance_field.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvale {
namespace {

constexpr float kFar = 1e9f;

// The exact squared Euclidean distance transform of Felzenszwalb and Huttenlocher, in linear time. Its first pass needs
// no parabolas, for it starts from heights below a quarter. A distance past `reach` comes out as kFar.
class DistanceTransform {
public:
    DistanceTransform(int width, int height, float reach)
        : width(width),
          height(height),
          farthest(reach * reach),
          parabolas(static_cast<std::size_t>(std::max(width, height))) {}

    void Apply(std::vector<float>& grid) {
        for (int x = 0; x < width; ++x) ApplyToColumn(&grid[x]);
        for (int y = 0; y < height; ++y) ApplyToRow(&grid[static_cast<std::size_t>(y) * width]);
    }

private:
    struct Parabola {
        float place;
        float height;
        // Where it becomes the lowest.
        float from;
    };

    // With every height below a quarter, the nearest source on either side is the lowest of that side, since one more
    // pixel of distance adds at least one to the square.
    void ApplyToColumn(float* column) {
        const auto at = [&](int y) -> float& { return column[static_cast<std::ptrdiff_t>(y) * width]; };
        std::vector<float>& above = nearestAbove;
        above.assign(static_cast<std::size_t>(height), kFar);
        for (int y = 0, source = -1; y < height; ++y) {
            if (at(y) < kFar) source = y;
            if (source >= 0) above[y] = at(source) + static_cast<float>((y - source) * (y - source));
        }
        for (int y = height - 1, source = -1; y >= 0; --y) {
            if (at(y) < kFar) source = y;
            float nearest = above[y];
            if (source >= 0) nearest = std::min(nearest, at(source) + static_cast<float>((source - y) * (source - y)));
            if (source == y) continue;
            at(y) = nearest > farthest ? kFar : nearest;
        }
    }

    void ApplyToRow(float* line) {
        Parabola* const envelope = parabolas.data();
        int count = 0;
        for (int i = 0; i < width; ++i) {
            if (line[i] >= kFar) continue;
            Parabola next{static_cast<float>(i), line[i], -kFar};
            for (; count > 0; --count) {
                const Parabola& last = envelope[count - 1];
                next.from = ((next.height - last.height) / (next.place - last.place) + next.place + last.place) / 2;
                if (next.from > last.from) break;
            }
            envelope[count++] = next;
        }
        for (int i = 0, lowest = 0; i < width && count > 0; ++i) {
            while (lowest + 1 < count && envelope[lowest + 1].from < i) ++lowest;
            const float offset = i - envelope[lowest].place;
            const float nearest = envelope[lowest].height + offset * offset;
            line[i] = nearest > farthest ? kFar : nearest;
        }
    }

    int width;
    int height;
    float farthest;
    std::vector<Parabola> parabolas;
    std::vector<float> nearestAbove;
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
    // Past this many of its own pixels, a pixel and the three that share its field pixel lie where the field is flat.
    const float reach = 2 * spread + 2;
    DistanceTransform transform(coverage.width, coverage.height, reach);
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

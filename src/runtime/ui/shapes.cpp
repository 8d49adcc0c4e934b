/*
 * Draws the icons, the rounded rectangle and the backdrop in code and keeps each one after its
 * first request. An icon starts as strokes and fills, gets bounds in Measured, and is sampled
 * through DistanceTo for each pixel that Field writes. The rounded rectangle hands Field a formula
 * instead of a drawing, and the backdrop is a plain column of colours. The results share one Drawn
 * state, where a null pointer marks what is still to be drawn.
 */
#include "runtime/ui/shapes.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "runtime/scene/world.h"
#include "runtime/ui/theme.h"

namespace orvale {
namespace {

constexpr int kFieldSize = 48;
// Icons are drawn on a square of this many units, from its top left.
constexpr float kGrid = 24;
constexpr float kHalfPen = 1.1f;

using Points = std::vector<Vec2>;

// Strokes stay open unless their first point is repeated at the end; fills are closed by
// DistanceTo, so a triangle needs just three points.
struct Drawing {
    std::vector<Points> strokes;
    std::vector<Points> fills;
};

// Degrees run clockwise from the top.
Points Arc(Vec2 centre, float radius, float from = 0, float to = 360) {
    constexpr int kSegments = 28;
    Points points;
    for (int i = 0; i <= kSegments; ++i) {
        const float angle = glm::radians(from + (to - from) * i / kSegments);
        // Both ends are included, which gives 29 points. Grid y runs down, hence the minus: 0
        // degrees gives (0, -1), the top, and 90 gives (1, 0), the right.
        points.push_back(centre + radius * Vec2(std::sin(angle), -std::cos(angle)));
    }
    return points;
}

// The first point comes again at the end, so the same points serve as a closed stroke or as a
// fill.
Points Box(float left, float top, float right, float bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
}

Drawing Gear() {
    // With the pen's 1.1 to either side the rings cover 5.1 to 7.3 and 3.7 to 5.9, so they merge
    // into one thick band.
    Drawing gear{{Arc({12, 12}, 6.2f), Arc({12, 12}, 4.8f)}};
    for (int tooth = 0; tooth < 8; ++tooth) {
        // Each tooth narrows from 18 degrees at its foot to 8 at its tip. Only the ends of both
        // arcs are used, which makes a fill of four corners.
        const Points tip = Arc({12, 12}, 9, tooth * 45 - 4, tooth * 45 + 4);
        const Points foot = Arc({12, 12}, 6.2f, tooth * 45 - 9, tooth * 45 + 9);
        gear.fills.push_back({foot.front(), tip.front(), tip.back(), foot.back()});
    }
    return gear;
}

Drawing Microphone() {
    return {{Arc({12, 11}, 6.5f, 90, 270), {{12, 17.5f}, {12, 21}}},
            {Arc({12, 5.5f}, 2), Box(10, 5.5f, 14, 11), Arc({12, 11}, 2)}};
}

Drawing Draw(Icon icon) {
    switch (icon) {
        case Icon::Backspace:
            return {
                {{{8, 5}, {21, 5}, {21, 19}, {8, 19}, {2.5f, 12}, {8, 5}}, {{11, 9}, {17, 15}}, {{17, 9}, {11, 15}}}};
        case Icon::Camera: return {{Box(3, 7, 15, 17), {{15, 11}, {21, 8}, {21, 16}, {15, 13}}}};
        case Icon::Check: return {{{{4.5f, 12.5f}, {9.5f, 17.5f}, {19.5f, 6.5f}}}};
        case Icon::Close: return {{{{5, 5}, {19, 19}}, {{19, 5}, {5, 19}}}};
        case Icon::Cloud:
            return {{}, {Arc({7, 14.5f}, 3.5f), Arc({12, 11}, 4.5f), Arc({17.5f, 15}, 3), Box(7, 14, 17.5f, 18)}};
        case Icon::Disc: return {{}, {Arc({12, 12}, 10)}};
        case Icon::Down: return {{{{5, 9}, {12, 16}, {19, 9}}}};
        case Icon::Download:
            return {{{{12, 3}, {12, 15}}, {{7, 10}, {12, 15}, {17, 10}}, {{4, 16}, {4, 20}, {20, 20}, {20, 16}}}};
        case Icon::Exit:
            return {{{{10, 4}, {4, 4}, {4, 20}, {10, 20}}, {{10, 12}, {21, 12}}, {{16, 7}, {21, 12}, {16, 17}}}};
        case Icon::Gear: return Gear();
        case Icon::Goggles:
            return {{{{2, 6}, {22, 6}, {22, 18}, {15, 18}, {12, 14.5f}, {9, 18}, {2, 18}, {2, 6}}},
                    {Arc({7, 11.5f}, 0.8f), Arc({17, 11.5f}, 0.8f)}};
        case Icon::Group:
            return {{Arc({9, 7.5f}, 3.5f), Arc({9, 20.5f}, 6.5f, -85, 85), Arc({15, 7.5f}, 3.5f, 20, 160),
                     Arc({15.5f, 20.5f}, 6.5f, 20, 85)}};
        case Icon::Hand:
            return {{{{9, 5}, {9, 13}},
                     {{12.2f, 3}, {12.2f, 13}},
                     {{15.4f, 4}, {15.4f, 13}},
                     {{18.6f, 7}, {18.6f, 13}},
                     {{4.5f, 13}, {10.5f, 19.5f}}},
                    {Arc({13.8f, 16.2f}, 4.8f), Box(9, 13, 18.6f, 16)}};
        case Icon::Left: return {{{{15, 5}, {8, 12}, {15, 19}}}};
        case Icon::Menu: return {{{{4, 6}, {20, 6}}, {{4, 12}, {20, 12}}, {{4, 18}, {20, 18}}}};
        case Icon::Microphone: return Microphone();
        case Icon::MicrophoneOff: {
            Drawing off = Microphone();
            off.strokes.push_back({{4, 3}, {20, 21}});
            return off;
        }
        case Icon::Pause: return {{}, {Box(7, 5, 9, 19), Box(15, 5, 17, 19)}};
        case Icon::Person: return {{Arc({12, 7}, 4), Arc({12, 22}, 7.5f, -80, 80)}};
        case Icon::Play: return {{}, {{{8, 5}, {19, 12}, {8, 19}}}};
        case Icon::Recentre:
            return {
                {Arc({12, 12}, 7), {{12, 2}, {12, 5}}, {{12, 19}, {12, 22}}, {{2, 12}, {5, 12}}, {{19, 12}, {22, 12}}},
                {Arc({12, 12}, 1.5f)}};
        case Icon::Refresh: return {{Arc({12, 12}, 8, 105, 425), {{20, 3.5f}, {20, 9}, {14.5f, 9}}}};
        case Icon::Right: return {{{{9, 5}, {16, 12}, {9, 19}}}};
        case Icon::Ring: return {{Arc({12, 12}, 9.5f)}};
        case Icon::Signal:
            return {{Arc({12, 19}, 13.5f, -45, 45), Arc({12, 19}, 9, -45, 45), Arc({12, 19}, 4.5f, -45, 45)},
                    {Arc({12, 19}, 0.3f)}};
        case Icon::Speech: return {{{{3, 4}, {21, 4}, {21, 16}, {11, 16}, {7, 20.5f}, {7, 16}, {3, 16}, {3, 4}}}};
        case Icon::Stop: return {{}, {Box(6.5f, 6.5f, 17.5f, 17.5f)}};
        case Icon::Trash:
            return {{{{4, 6.5f}, {20, 6.5f}},
                     {{9, 6.5f}, {9, 3}, {15, 3}, {15, 6.5f}},
                     {{6, 6.5f}, {7, 21}, {17, 21}, {18, 6.5f}},
                     {{12, 11}, {12, 17}}}};
        case Icon::Up: return {{{{5, 15}, {12, 8}, {19, 15}}}};
        case Icon::Warning:
            // The last stroke is only 0.1 long; the pen's round ends turn it into a dot.
            return {{{{12, 3}, {22, 20.5f}, {2, 20.5f}, {12, 3}}, {{12, 10}, {12, 13.5f}}, {{12, 17}, {12, 17.1f}}}};
    }
    return {};
}

float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    // Clamping keeps the nearest point between the two ends. The small floor avoids a division by
    // zero where both points coincide, as they do at the seam of a Box used as a fill.
    const float share = std::clamp(glm::dot(point - from, along) / std::max(glm::dot(along, along), 1e-9f), 0.f, 1.f);
    return glm::distance(point, from + along * share);
}

struct Bounds {
    Vec2 low;
    Vec2 high;

    explicit Bounds(const Points& points) : low(points.front()), high(points.front()) {
        for (const Vec2 point : points) {
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    }
    Bounds(Vec2 a, Vec2 b) : low(glm::min(a, b)), high(glm::max(a, b)) {}

    bool Near(Vec2 point, float reach) const {
        return glm::all(glm::greaterThan(point, low - reach)) && glm::all(glm::lessThan(point, high + reach));
    }
};

// A drawing with the bounds of its lines and fills, so that a point can pass over those far from it.
struct Measured {
    explicit Measured(Drawing drawing) : drawing(std::move(drawing)) {
        for (const Points& stroke : this->drawing.strokes) strokes.emplace_back(stroke);
        for (const Points& fill : this->drawing.fills) fills.emplace_back(fill);
    }

    Drawing drawing;
    std::vector<Bounds> strokes;
    std::vector<Bounds> fills;
};

// Negative inside. The pen also runs around a fill, which rounds its corners. Lines and fills farther than `reach`
// count as far away, which spares most of the work: a field is flat beyond its spread.
float DistanceTo(const Measured& measured, Vec2 point, float reach) {
    const Drawing& drawing = measured.drawing;
    // Stands for far away: with nothing in reach the result is 22.9, which Field stores as 0 at
    // the icons' spread of 2.
    float nearest = kGrid;
    for (std::size_t s = 0; s < drawing.strokes.size(); ++s) {
        if (!measured.strokes[s].Near(point, reach)) continue;
        const Points& stroke = drawing.strokes[s];
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            if (Bounds(stroke[i - 1], stroke[i]).Near(point, reach))
                nearest = std::min(nearest, DistanceToSegment(point, stroke[i - 1], stroke[i]));
        }
    }
    for (std::size_t f = 0; f < drawing.fills.size(); ++f) {
        // A fill is skipped only as a whole, because the inside test has to count the crossings of
        // all its edges.
        if (!measured.fills[f].Near(point, reach)) continue;
        const Points& fill = drawing.fills[f];
        float toOutline = kGrid;
        bool inside = false;
        Vec2 from = fill.back();
        for (const Vec2 to : fill) {
            toOutline = std::min(toOutline, DistanceToSegment(point, from, to));
            // Counts the edges crossed to the right of the point; an odd number means inside.
            // Using the same strict comparison at both ends counts a shared corner once and leaves
            // out level edges, so the division never meets a zero height.
            const bool spans = (from.y > point.y) != (to.y > point.y);
            if (spans && point.x < from.x + (point.y - from.y) / (to.y - from.y) * (to.x - from.x)) inside = !inside;
            from = to;
        }
        nearest = std::min(nearest, inside ? -toOutline : toOutline);
    }
    // Taking off half the pen gives lines their width: a point 0.6 from a line's middle comes out
    // as -0.5, inside the shape.
    return nearest - kHalfPen;
}

// `distance` is given and returns grid units; the field reaches `spread` of them to either side of the outline.
template <class Distance>
TexturePtr Field(float spread, Distance distance) {
    Bitmap bitmap = Bitmap::Blank(kFieldSize, kFieldSize, PixelFormat::R8);
    for (int y = 0; y < kFieldSize; ++y) {
        for (int x = 0; x < kFieldSize; ++x) {
            // Samples pixel centres and maps the outline to 0.5. At a spread of 2, a distance of
            // -2 is stored as 255, 0 as 128 and 2 as 0.
            const float value = 0.5f - 0.5f * distance((Vec2(x, y) + 0.5f) * (kGrid / kFieldSize)) / spread;
            *bitmap.At(x, y) = std::lround(255 * std::clamp(value, 0.f, 1.f));
        }
    }
    auto texture = std::make_shared<Texture>(std::move(bitmap));
    texture->meaning = Texture::Meaning::DistanceField;
    // The spread in pixels instead of grid units: 2 becomes 4 for icons.
    texture->fieldSpread = spread * kFieldSize / kGrid;
    return texture;
}

struct Drawn {
    std::map<Icon, SpritePtr> icons;
    SpritePtr roundedRectangle;
    TexturePtr backdrop;
};

}  // namespace

SpritePtr IconSprite(Icon icon) {
    SpritePtr& sprite = State<Drawn>().icons[icon];
    if (!sprite) {
        constexpr float kSpread = 2;
        sprite = MakeSprite(Field(kSpread, [measured = Measured(Draw(icon))](Vec2 point) {
            // The reach is 3.1 units. Less the pen's 1.1 that is the spread of 2, where the stored
            // value is already 0, so passing over farther lines changes nothing.
            return DistanceTo(measured, point, kSpread + kHalfPen);
        }));
    }
    return sprite;
}

SpritePtr RoundedRectangleSprite() {
    // The margin lets a straight edge fade out inside the quad.
    constexpr float kMargin = 1;
    constexpr float kRadius = kGrid / 2 - 1 - kMargin;
    SpritePtr& sprite = State<Drawn>().roundedRectangle;
    if (sprite) return sprite;
    const auto distance = [](Vec2 point) {
        // A square reaching 1 unit from the centre, rounded by a radius of 10, ends 11 units out:
        // (23, 12) gives 0, on the edge, and the centre gives -10, the full spread.
        return glm::length(glm::max(glm::abs(point - kGrid / 2) - 1.f, 0.f)) - kRadius;
    };
    // The border comes to 22 pixels a side, which leaves 4 of the 48 for the part between the
    // corners.
    return sprite = MakeSprite(Field(kRadius, distance), Insets::All((kRadius + kMargin) * kFieldSize / kGrid));
}

TexturePtr BackdropTexture() {
    constexpr int kRows = 512;
    TexturePtr& texture = State<Drawn>().backdrop;
    if (texture) return texture;
    Bitmap bitmap = Bitmap::Blank(1, kRows, PixelFormat::Rgb8);
    for (int y = 0; y < kRows; ++y) {
        // Rows run from nearly 90 degrees at the top to nearly -90. None lies at exactly 0: rows
        // 255 and 256 are at about 0.18 and -0.18.
        const float elevation = 90 - 180 * (y + 0.5f) / kRows;
        // The weight passed with the horizon colour is near 1 at the horizon. It falls to 0.37 at
        // 22 degrees above, but already at 10 degrees below.
        const Color color = elevation > 0
                                ? Mix(Theme::kBackdropHigh, Theme::kBackdropHorizon, std::exp(-elevation / 22))
                                : Mix(Theme::kBackdropLow, Theme::kBackdropHorizon, std::exp(elevation / 10));
        std::ranges::transform(std::array{color.r, color.g, color.b}, bitmap.At(0, y),
                               [](float value) { return std::lround(value * 255); });
    }
    return texture = std::make_shared<Texture>(std::move(bitmap));
}

}  // namespace orvale

/*
 * Projects shapes around the eye onto a picture twice as wide as high and collects them as SVG
 * text. Polygon does the main work: rectangles, boxes and ellipses all end there, and it follows
 * each edge in small pieces, because a straight edge looks curved here. Outlines may run past the
 * left or right edge of the picture; such an element is written a second time, one width away, so
 * that both sides of the seam show their part.
 */
#include "tools/cloud/samples/sphere_drawing.h"

#include <fmt/format.h>

#include <algorithm>
#include <numbers>

namespace orvale::cloud {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
// A straight edge is a curve in the picture, so it is divided until its pieces span about a degree.
constexpr float kLongestChord = 0.02f;
constexpr int kEllipseCorners = 48;

std::string Fill(Paint paint, float opacity = 1) {
    return fmt::format(R"(fill="#{:06x}" fill-opacity="{}")", paint, opacity);
}

}  // namespace

// Scales each channel by itself, caps it at 255 and cuts off the fraction: 0xf2c230 at 1.15 gives
// 0xffdf37. Brightness must not be negative.
Paint Shade(Paint paint, float brightness) {
    Paint shaded = 0;
    for (const int shift : {0, 8, 16}) {
        shaded |= static_cast<Paint>(std::min(255.0f, static_cast<float>(paint >> shift & 0xff) * brightness)) << shift;
    }
    return shaded;
}

SphereDrawing::SphereDrawing(int pixels, std::initializer_list<Band> backdrop) : width(static_cast<float>(pixels)) {
    elements = R"(<linearGradient id="backdrop" x2="0" y2="1">)";
    for (const Band& band : backdrop) {
        // Elevation 90 lands at offset 0, the horizon at 0.5 and -90 at 1.
        elements += fmt::format(R"(<stop offset="{}" stop-color="#{:06x}"/>)", 0.5f - band.elevation / 180, band.paint);
    }
    elements += R"svg(</linearGradient><rect width="100%" height="100%" fill="url(#backdrop)"/>)svg";
}

// Needs at least one corner. The outline starts at the last corner, so the closing edge is traced
// like the others.
void SphereDrawing::Polygon(std::span<const Vec3> corners, Paint paint, float opacity) {
    std::vector<Vec2> outline{Project(corners.back())};
    Vec3 previous = corners.back();
    for (const Vec3 corner : corners) Trace(std::exchange(previous, corner), corner, outline);

    std::string points;
    for (const Vec2 point : outline) points += fmt::format("{:.1f},{:.1f} ", point.x, point.y);
    const auto [left, right] = std::ranges::minmax(outline, {}, [](Vec2 point) { return point.x; });
    AddWrapped(fmt::format(R"(<polygon points="{}" {}/>)", points, Fill(paint, opacity)), left.x, right.x);
}

void SphereDrawing::Rectangle(Vec3 from, Vec3 to, Paint paint, float opacity) {
    // Corners 1 and 3 must differ from their neighbours in one coordinate. If x agrees, z is
    // swapped, otherwise x: from (0, 0, 5) to (1, 2, 5), corner 1 becomes (1, 0, 5) and corner 3
    // (0, 2, 5).
    const int axis = from.x == to.x ? 2 : 0;
    std::array corners{from, from, to, to};
    std::swap(corners[1][axis], corners[3][axis]);
    Polygon(corners, paint, opacity);
}

void SphereDrawing::Box(Vec3 low, Vec3 high, Paint paint) {
    const Vec3 brightnessOfLowFace{0.8f, 0.55f, 1};
    const Vec3 brightnessOfHighFace{0.8f, 1.15f, 0.95f};
    for (int axis = 0; axis < 3; ++axis) {
        // While the eye is between the two planes of an axis, it sees neither of these faces.
        // Otherwise it sees the nearer one: for x from 2 to 3, the face at 2.
        if (low[axis] <= 0 && high[axis] >= 0) continue;
        const bool lowFace = low[axis] > 0;
        Vec3 from = low;
        Vec3 to = high;
        from[axis] = to[axis] = lowFace ? low[axis] : high[axis];
        Rectangle(from, to, Shade(paint, (lowFace ? brightnessOfLowFace : brightnessOfHighFace)[axis]));
    }
}

void SphereDrawing::Ellipse(Vec3 centre, Vec3 across, Vec3 along, Paint paint, float opacity) {
    std::vector<Vec3> corners;
    for (int corner = 0; corner < kEllipseCorners; ++corner) {
        const float angle = kTurn * static_cast<float>(corner) / kEllipseCorners;
        corners.push_back(centre + across * std::cos(angle) + along * std::sin(angle));
    }
    Polygon(corners, paint, opacity);
}

// The text is not bent; it takes the slant and scale that the picture has at its centre.
void SphereDrawing::Label(Vec3 centre, Vec3 right, float height, std::string_view text, Paint paint) {
    constexpr float kFontUnits = 100;
    const Vec2 at = Project(centre);
    // Measures how far one font unit along the direction moves in the picture. Beside keeps the
    // step short when it crosses the seam.
    const auto unitAlong = [&](Vec3 direction) {
        return Beside(Project(centre + direction * height / kFontUnits), at) - at;
    };
    const Vec2 across = unitAlong(right);
    const Vec2 down = unitAlong({0, -1, 0});
    // A generous half-width, as `size` counts bytes and each counts as a full em. It only decides
    // whether the text is written twice.
    const float reach = across.x * kFontUnits * static_cast<float>(text.size());
    AddWrapped(
        fmt::format(R"svg(<text transform="matrix({} {} {} {} {} {})" y="0.37em" font-size="{}" {}>{}</text>)svg",
                    across.x, across.y, down.x, down.y, at.x, at.y, kFontUnits, Fill(paint), text),
        at.x - reach, at.x + reach);
}

std::string SphereDrawing::Svg() const {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" text-anchor="middle" )"
                       R"(font-family="Noto Sans CJK JP" font-weight="bold">{}</svg>)",
                       width, width / 2, elements);
}

// +z comes to the middle and yaw 90 to three quarters of the width. Elevation 45 lies an eighth of
// the width from the top, which is a quarter of the height.
Vec2 SphereDrawing::Project(Vec3 point) const {
    const float yaw = std::atan2(point.x, point.z);
    const float elevation = std::atan2(point.y, std::hypot(point.x, point.z));
    return Vec2(0.5f + yaw / kTurn, 0.25f - elevation / kTurn) * width;
}

// Adds the points after `from`, which must already end the outline. The edge is halved in space,
// not in the picture, so the new points lie on the true edge.
void SphereDrawing::Trace(Vec3 from, Vec3 to, std::vector<Vec2>& outline) const {
    if (glm::distance(glm::normalize(from), glm::normalize(to)) > kLongestChord) {
        const Vec3 middle = (from + to) / 2.0f;
        Trace(from, middle, outline);
        Trace(middle, to, outline);
        return;
    }
    outline.push_back(Beside(Project(to), outline.back()));
}

// Shifts by whole widths: at width 360, a point at 5 beside one at 355 moves to 365.
Vec2 SphereDrawing::Beside(Vec2 point, Vec2 neighbour) const {
    return {point.x - width * std::round((point.x - neighbour.x) / width), point.y};
}

void SphereDrawing::AddWrapped(const std::string& element, float left, float right) {
    elements += element;
    // The second copy covers one edge only, so a shape may not reach over both.
    if (left >= 0 && right <= width) return;
    elements += fmt::format(R"svg(<g transform="translate({})">{}</g>)svg", left < 0 ? width : -width, element);
}

}  // namespace orvale::cloud

#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/geometry.h"

namespace orvale::cloud {

// 0xRRGGBB
using Paint = unsigned;

Paint Shade(Paint paint, float brightness);

// Draws a scene around an eye at the origin into an equirectangular SVG picture, whose centre is +z. What is drawn
// later covers what was drawn before. No shape may lie straight above or below the eye.
class SphereDrawing {
public:
    struct Band {
        // Degrees above the horizon.
        float elevation;
        Paint paint;
    };

    // The backdrop blends through the bands, which run from the top down.
    SphereDrawing(int width, std::initializer_list<Band> backdrop);

    void Polygon(std::span<const Vec3> corners, Paint paint, float opacity = 1);
    // An axis-aligned rectangle: the two corners agree in one coordinate.
    void Rectangle(Vec3 from, Vec3 to, Paint paint, float opacity = 1);
    // The faces of an axis-aligned box that the eye can see, lit from above.
    void Box(Vec3 low, Vec3 high, Paint paint);
    // `across` and `along` are its half-axes.
    void Ellipse(Vec3 centre, Vec3 across, Vec3 along, Paint paint, float opacity = 1);
    // Upright, running along the unit vector `right`; `height` is the font's size in metres.
    void Label(Vec3 centre, Vec3 right, float height, std::string_view text, Paint paint);

    std::string Svg() const;

private:
    Vec2 Project(Vec3 point) const;
    // Moves the point to its neighbour's side of the seam.
    Vec2 Beside(Vec2 point, Vec2 neighbour) const;
    void Trace(Vec3 from, Vec3 to, std::vector<Vec2>& outline) const;
    // Once more across the seam where it reaches over an edge.
    void AddWrapped(const std::string& element, float left, float right);

    float width;
    std::string elements;
};

}  // namespace orvale::cloud

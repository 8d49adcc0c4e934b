/*
 * Paints an open field as one equirectangular SVG, layer by layer: sky and ground, clouds, two
 * ranges of hills, then a board for each entry of a small table. Places are given as a yaw and a
 * level distance and turned into points around the eye. Later layers cover earlier ones, so the
 * order of calls decides what seems to stand in front.
 */
#include "tools/cloud/samples/scenery.h"
#include "tools/cloud/samples/sphere_drawing.h"

namespace orvale::cloud {
namespace {

constexpr float kGround = -1.6f;
constexpr float kBoardDistance = 6;
constexpr Paint kWhite = 0xffffff;
constexpr Paint kDark = 0x1b2330;

struct CompassPoint {
    float yaw;
    std::string_view letter;
    Paint paint;
};

constexpr std::array<CompassPoint, 4> kCompass = {
    {{0, "N", 0xd83a34}, {90, "E", 0x1f9d55}, {180, "S", 0x2867d6}, {270, "W", 0xe0a100}}};

// Yaw 0 is +z and yaw 90 is +x, so Towards(90, 6, 0) is about (6, 0, 0). The distance is measured
// level, whatever `y` is.
Vec3 Towards(float yaw, float distance, float y) {
    return {distance * std::sin(glm::radians(yaw)), y, distance * std::cos(glm::radians(yaw))};
}

void DrawHills(SphereDrawing& drawing, float height, float phase, Paint paint) {
    constexpr float kDistance = 100;
    // Each half reaches a degree past both its ends, so the two overlap and leave no gap.
    for (const float begin : {0.0f, 180.0f}) {
        std::vector<Vec3> ridge{Towards(begin - 1, kDistance, kGround)};
        for (float yaw = begin - 1; yaw <= begin + 181; ++yaw) {
            const float angle = glm::radians(yaw) + phase;
            // Whole numbers of waves fit a turn, so the halves meet at equal heights. The factor
            // stays between 0.3 and 1.7.
            const float shape = 1 + 0.45f * std::sin(5 * angle) + 0.25f * std::sin(12 * angle + 1);
            ridge.push_back(Towards(yaw, kDistance, height * shape));
        }
        // The foot returns in short steps; one straight edge between the ends would pass right
        // below the eye.
        for (float yaw = begin + 181; yaw > begin; yaw -= 10) ridge.push_back(Towards(yaw, kDistance, kGround));
        drawing.Polygon(ridge, paint);
    }
}

void DrawClouds(SphereDrawing& drawing, Paint paint) {
    for (float yaw = 20; yaw < 360; yaw += 52) {
        const float y = 46 + 10 * std::sin(yaw);
        // A puff is no point: x turns it by degrees, y lifts it, and z is its half-width.
        for (const Vec3 puff : {Vec3(-4, 0, 7), Vec3(0, 2.5f, 7), Vec3(4.5f, 0, 8)}) {
            drawing.Ellipse(Towards(yaw + puff.x, 100, y + puff.y), Towards(yaw + 90, puff.z, 0), {0, puff.z / 2.2f, 0},
                            paint);
        }
    }
}

void DrawBoard(SphereDrawing& drawing, const CompassPoint& point, float daylight) {
    const auto at = [&](float right, float y, float distance = kBoardDistance) {
        return Towards(point.yaw, distance, y) + Towards(point.yaw + 90, right, 0);
    };
    const auto panel = [&](float left, float right, float bottom, float top, Paint paint) {
        drawing.Polygon(std::array{at(left, bottom), at(right, bottom), at(right, top), at(left, top)}, paint);
    };
    drawing.Polygon(std::array{at(-0.3f, kGround, 0.6f), at(0.3f, kGround, 0.6f), at(0, kGround, 4.5f)},
                    Shade(point.paint, daylight));
    for (const float post : {-0.9f, 0.8f}) panel(post, post + 0.1f, kGround, 0, kDark);
    panel(-1.26f, 1.26f, -1.12f, 2.06f, kWhite);
    panel(-1.2f, 1.2f, -0.2f, 2, point.paint);
    // Centred at y -0.63 and 6 away, this field lies at atan(-0.63 / 6), about -6 degrees, which
    // is kClockElevation. Move both together.
    panel(-1.2f, 1.2f, -1.06f, -0.2f, kDark);
    drawing.Label(at(0, 0.9f), Towards(point.yaw + 90, 1, 0), 1.8f, point.letter, kWhite);
    drawing.Label(Towards(point.yaw + 45, kBoardDistance, 1.6f), Towards(point.yaw + 135, 1, 0), 0.5f,
                  fmt::format("{}°", point.yaw + 45), kWhite);
}

}  // namespace

std::string DrawCompassField(int width, TimeOfDay time) {
    const bool day = time == TimeOfDay::Day;
    const float daylight = day ? 1 : 0.6f;
    // The bands at 0 and -0.1 degrees nearly touch, which makes the horizon an edge instead of a
    // blend.
    SphereDrawing drawing(width, {{90, day ? 0x1f5fbfu : 0x1d1b4bu},
                                  {30, day ? 0x4f9be8u : 0x7a3f7cu},
                                  {0, day ? 0xcfe8fau : 0xffa45cu},
                                  {-0.1f, Shade(0x8fc070, daylight)},
                                  {-90, Shade(0x3f7d3c, daylight)}});
    DrawClouds(drawing, day ? 0xf2f8ff : 0xd98a92);
    DrawHills(drawing, 10, 0.4f, day ? 0x7fa6c4 : 0x5c3d6b);
    DrawHills(drawing, 4, 2, Shade(0x4f8a62, daylight));
    for (const CompassPoint& point : kCompass) DrawBoard(drawing, point, daylight);
    return drawing.Svg();
}

}  // namespace orvale::cloud

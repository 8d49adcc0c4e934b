/*
 * Paints a warehouse hall seen from its middle, in metres, as an equirectangular SVG. There is no
 * depth test: what is drawn later covers what came before, so the calls go from the shell of the
 * hall to the things standing in it. Stock is first gathered as solid boxes and sorted by
 * distance, because racks, pallets and cartons hide one another. The rest relies on the order of
 * its lines.
 */
#include <algorithm>
#include <random>

#include "tools/cloud/samples/scenery.h"
#include "tools/cloud/samples/sphere_drawing.h"

namespace orvale::cloud {
namespace {

// The eye is at y 0, so this puts it 1.6 above the floor.
constexpr float kFloor = -1.6f;
constexpr float kCeiling = 4.4f;
constexpr float kHalfWidth = 9;
constexpr float kHalfLength = 8;

constexpr Paint kWall = 0xcfd6dc;
constexpr Paint kDado = 0x4f6b7d;
constexpr Paint kSafetyYellow = 0xf2c230;
constexpr Paint kSafetyGreen = 0x12935a;
constexpr Paint kSafetyRed = 0xd8342c;
constexpr Paint kCardboard = 0xc79a62;
constexpr Paint kPallet = 0x96703f;
constexpr Paint kUpright = 0x2a5ca8;
constexpr Paint kBeam = 0xe8772e;
constexpr Paint kWhite = 0xffffff;
constexpr Paint kDark = 0x232a30;

// Distance is that of the box's nearest point to the eye, which clamping the origin into the box
// yields.
struct Solid {
    Vec3 low;
    Vec3 high;
    Paint paint;

    // Good enough to order boxes that stand on a grid.
    float Distance() const { return glm::length(glm::clamp(Vec3(0), low, high)); }
};

// `from` and `to` lie at height 0. Strips are given as shares of the wall's length, so one layout
// fits walls of different lengths.
void DrawWall(SphereDrawing& drawing, Vec3 from, Vec3 to, float brightness) {
    const auto strip = [&](float begin, float end, float bottom, float top, Paint paint) {
        const auto at = [&](float share, float y) { return from + (to - from) * share + Vec3(0, y, 0); };
        drawing.Rectangle(at(begin, bottom), at(end, top), paint);
    };
    strip(0, 1, kFloor, kCeiling, Shade(kWall, brightness));
    strip(0, 1, kFloor, kFloor + 1.1f, Shade(kDado, brightness));
    strip(0, 1, kFloor + 1.1f, kFloor + 1.18f, Shade(kSafetyYellow, brightness));

    constexpr int kBays = 6;
    // Each bay is a sixth of the wall. Its window frame spans 0.14 to 0.86, and the panes, each
    // 0.215 wide, start 0.23 apart, which leaves bars of 0.015 between them.
    for (float bay = 0; bay < kBays; ++bay) {
        strip((bay + 0.14f) / kBays, (bay + 0.86f) / kBays, 2.7f, 3.8f, Shade(kDado, brightness));
        for (const float pane : {0.16f, 0.39f, 0.62f}) {
            strip((bay + pane) / kBays, (bay + pane + 0.215f) / kBays, 2.76f, 3.74f, 0xd3ecff);
        }
        strip(bay / kBays, (bay + 0.03f) / kBays, kFloor + 1.18f, kCeiling, Shade(kWall, brightness * 0.85f));
    }
}

void DrawFloorAndCeiling(SphereDrawing& drawing) {
    // The offsets are odd numbers from -7 to 7, so no joint runs right below the eye, where a
    // shape can't be projected.
    for (float offset = -7; offset <= 7; offset += 2) {
        drawing.Rectangle({offset - 0.01f, kFloor, -kHalfLength}, {offset + 0.01f, kFloor, kHalfLength}, kDark, 0.15f);
        drawing.Rectangle({-kHalfWidth, kFloor, offset - 0.01f}, {kHalfWidth, kFloor, offset + 0.01f}, kDark, 0.15f);
    }
    for (const float x : {-1.4f, 1.4f}) {
        drawing.Rectangle({x - 0.06f, kFloor, -kHalfLength}, {x + 0.06f, kFloor, kHalfLength}, kSafetyYellow);
    }
    // The far beams come first, so that the near ones cover them.
    for (const float z : {-7.0f, 7.0f, -2.4f, 2.4f}) {
        drawing.Box({-kHalfWidth, kCeiling - 0.3f, z - 0.1f}, {kHalfWidth, kCeiling, z + 0.1f}, 0x56626e);
    }
    // No lamp hangs right above the eye. The near beams hide the ceiling only up to about 2.7 from
    // the middle, short of the outer lamps that start at 3.8, so lamps can be drawn after beams.
    for (const float x : {-6.0f, -2.0f, 2.0f, 6.0f}) {
        for (const float z : {-4.7f, 0.0f, 4.7f}) {
            drawing.Rectangle({x - 0.3f, kCeiling, z - 0.9f}, {x + 0.3f, kCeiling, z + 0.9f}, kWhite, 0.15f);
            drawing.Rectangle({x - 0.15f, kCeiling, z - 0.75f}, {x + 0.15f, kCeiling, z + 0.75f}, 0xfffbe8);
        }
    }
}

// On the front wall, or with a negative `z` on the back one.
void DrawSign(SphereDrawing& drawing, Vec3 centre, Vec2 half, std::string_view text, float size, Paint paint) {
    const Vec3 corner(half, 0);
    const Vec3 rim(0.04f, 0.04f, 0);
    drawing.Rectangle(centre - corner - rim, centre + corner + rim, kWhite);
    drawing.Rectangle(centre - corner, centre + corner, paint);
    // Someone facing the back wall has -x at the right hand, so the text's direction follows the
    // sign of z. The centre's z must not be 0.
    drawing.Label(centre, {glm::sign(centre.z), 0, 0}, size, text, kWhite);
}

void DrawFittings(SphereDrawing& drawing) {
    constexpr float z = kHalfLength;
    drawing.Rectangle({-8.1f, kFloor, z}, {-6.3f, 1, z}, kDark);
    drawing.Rectangle({-8, kFloor, z}, {-6.4f, 0.9f, z}, 0x8fb9a3);
    drawing.Rectangle({-7.6f, 0.1f, z}, {-6.8f, 0.65f, z}, 0xd3ecff);
    DrawSign(drawing, {-7.2f, 1.6f, z}, {1, 0.36f}, "非常口", 0.42f, kSafetyGreen);
    DrawSign(drawing, {0, 1.85f, z}, {1.9f, 0.45f}, "安全 ＋ 第一", 0.56f, kSafetyGreen);

    DrawSign(drawing, {0, 0.1f, z}, {0.5f, 0.2f}, "消火器", 0.28f, kSafetyRed);
    drawing.Box({-0.16f, kFloor, z - 0.5f}, {0.16f, kFloor + 0.85f, z - 0.2f}, kSafetyRed);
    drawing.Box({-0.06f, kFloor + 0.85f, z - 0.4f}, {0.14f, kFloor + 1.02f, z - 0.3f}, kDark);
    // The label shares the plane of the extinguisher's front face, so it has to follow the box.
    drawing.Rectangle({-0.11f, kFloor + 0.35f, z - 0.5f}, {0.11f, kFloor + 0.6f, z - 0.5f}, kWhite);

    drawing.Rectangle({-2.6f, kFloor, -z}, {2.6f, 1.7f, -z}, kDark);
    // Slats are 0.18 high at steps of 0.2, and the dark ground shows through as a line between
    // them.
    for (float y = kFloor; y < 1.5f; y += 0.2f) drawing.Rectangle({-2.5f, y, -z}, {2.5f, y + 0.18f, -z}, 0xa9b3bc);
    DrawSign(drawing, {0, 2.2f, -z}, {1.1f, 0.3f}, "搬入口", 0.42f, kUpright);
}

void DrawSpill(SphereDrawing& drawing) {
    // x and y are the pool's place on the floor, and z is its half-width. The first pool lies at
    // atan(3.1 / 3.5), about 42 degrees, where the plots expect the spill.
    for (const Vec3 pool : {Vec3(3.1f, 3.5f, 0.85f), Vec3(2.6f, 3.1f, 0.5f), Vec3(3.7f, 4.1f, 0.55f)}) {
        drawing.Ellipse({pool.x, kFloor, pool.y}, {pool.z, 0, 0}, {0, 0, pool.z * 0.8f}, 0x3a3320);
    }
    drawing.Ellipse({3, kFloor, 3.5f}, {0.4f, 0, -0.3f}, {0.06f, 0, 0.08f}, kWhite, 0.3f);
    drawing.Box({3.9f, kFloor, 4.3f}, {4.4f, kFloor + 0.7f, 4.8f}, kUpright);
    drawing.Rectangle({4, kFloor + 0.25f, 4.3f}, {4.3f, kFloor + 0.5f, 4.3f}, kSafetyYellow);
}

// `base` is the middle of the underside. The shade varies from 0.85 to 1.14, and each carton takes
// one random number.
void AddCarton(std::vector<Solid>& solids, Vec3 base, Vec3 size, std::minstd_rand& random) {
    const Vec3 half(size.x / 2, 0, size.z / 2);
    solids.push_back({base - half, base + half + Vec3(0, size.y, 0),
                      Shade(kCardboard, 0.85f + static_cast<float>(random() % 30) / 100)});
}

void AddRack(std::vector<Solid>& solids, float x, float begin, int bays, std::minstd_rand& random) {
    constexpr float kBayLength = 2.4f;
    for (int bay = 0; bay <= bays; ++bay) {
        const float z = begin + kBayLength * static_cast<float>(bay);
        for (const float side : {x - 0.55f, x + 0.55f}) {
            solids.push_back({{side - 0.05f, kFloor, z - 0.05f}, {side + 0.05f, 2.6f, z + 0.05f}, kUpright});
        }
        // Four bays need five pairs of uprights, so the last round ends before it adds shelves.
        if (bay == bays) break;
        // These are the tops of the shelves. They are 1.3 apart and 0.12 thick, so the tallest
        // carton, 0.9, still fits beneath the next.
        for (const float y : {kFloor + 0.2f, -0.1f, 1.2f}) {
            solids.push_back({{x - 0.58f, y - 0.12f, z + 0.05f}, {x + 0.58f, y, z + kBayLength - 0.05f}, kBeam});
            for (const float along : {0.5f, 1.2f, 1.9f}) {
                const float height = 0.5f + static_cast<float>(random() % 5) / 10;
                // About one place in seven stays empty. The height is drawn before this test, so
                // an empty place uses up a random number as well.
                if (random() % 7 != 0) AddCarton(solids, {x, y, z + along}, {0.8f, height, 0.6f}, random);
            }
        }
    }
}

void AddPallet(std::vector<Solid>& solids, Vec2 place, int layers, std::minstd_rand& random) {
    constexpr float kCartonHeight = 0.5f;
    // The top of the pallet, where the first layer stands. Each layer rises by 0.5, but its
    // cartons are 0.02 lower, which leaves a dark joint.
    float y = kFloor + 0.14f;
    solids.push_back({{place.x - 0.7f, kFloor, place.y - 0.45f}, {place.x + 0.7f, y, place.y + 0.45f}, kPallet});
    for (int layer = 0; layer < layers; ++layer, y += kCartonHeight) {
        for (const float side : {-0.33f, 0.33f}) {
            AddCarton(solids, {place.x + side, y, place.y}, {0.63f, kCartonHeight - 0.02f, 0.8f}, random);
        }
    }
}

void DrawStock(SphereDrawing& drawing) {
    // The default seed gives the same stock each time. The cache depends on that, because the
    // picture is part of the recipe's stamp and a changed one would run ffmpeg again. Reordering
    // the calls below changes the cartons.
    std::minstd_rand random;
    std::vector<Solid> solids;
    AddRack(solids, -6.6f, -6.2f, 4, random);
    AddRack(solids, 6.6f, -6.2f, 5, random);
    // This pallet stands before the emergency exit, at a yaw of about -42, and is the blocked exit
    // that the plots point at.
    AddPallet(solids, {-6.5f, 7.1f}, 3, random);
    AddPallet(solids, {-3.4f, -5.5f}, 2, random);
    AddPallet(solids, {3.5f, -6}, 3, random);

    // Farthest first, so that nearer boxes cover the ones behind them.
    std::ranges::stable_sort(solids, std::ranges::greater(), &Solid::Distance);
    for (const Solid& solid : solids) {
        // Only what stands on the floor or just above it gets a shadow: uprights, pallets and the
        // lowest shelves, at 0.08. Cartons on a pallet start at 0.14 and are skipped. All shadows
        // come before the boxes, so none falls across one.
        if (solid.low.y > kFloor + 0.1f) continue;
        const Vec3 margin(0.08f, 0, 0.08f);
        drawing.Rectangle(Vec3(solid.low.x, kFloor, solid.low.z) - margin,
                          Vec3(solid.high.x, kFloor, solid.high.z) + margin, kDark, 0.3f);
    }
    for (const Solid& solid : solids) drawing.Box(solid.low, solid.high, solid.paint);
}

}  // namespace

std::string DrawWarehouse(int width) {
    SphereDrawing drawing(width, {{90, 0x46505a}, {20, 0x2f373f}, {-7, 0x6f797c}, {-35, 0x8d9798}, {-90, 0x97a1a1}});
    DrawFloorAndCeiling(drawing);
    for (const float side : {-1.0f, 1.0f}) {
        DrawWall(drawing, {side * kHalfWidth, 0, -kHalfLength}, {side * kHalfWidth, 0, kHalfLength}, 0.86f);
        DrawWall(drawing, {-kHalfWidth, 0, side * kHalfLength}, {kHalfWidth, 0, side * kHalfLength}, 1);
    }
    // The fittings go before the stock, as the pallet has to cover part of the exit.
    DrawFittings(drawing);
    DrawStock(drawing);
    DrawSpill(drawing);
    return drawing.Svg();
}

}  // namespace orvale::cloud

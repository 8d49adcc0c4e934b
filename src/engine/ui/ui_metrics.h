#pragma once

#include "runtime/core/geometry.h"

// The measures that scenarios are written against. Positions and picture sizes are metres.
namespace orvale::inline BV::inline Tessaryn::UIMetrics {

// From the head to the fixed canvas, and to a world panel that adds no distance of its own.
inline constexpr float kPlaneDistance = 3.5f;
inline constexpr float kCurtainDistance = kPlaneDistance - 0.5f;
// The curtain's canvas goes by this name, so that the fixed canvas can keep it at its own distance.
inline constexpr const char* kCurtainName = "Fade";
// Wider than any headset's view at the curtain's distance.
inline constexpr float kCurtainSide = 40;
inline constexpr float kSphereRadius = 100;

// An item's graphic counts in centimetres: a sprite's pixels, a text's rectangle and its font size.
inline constexpr Vec3 kGraphicScale{0.01f, 0.01f, 1};
// Flattens a hit area's box. A metre deep, it would be hit well outside the picture that the viewer sees.
inline constexpr Vec3 kHitAreaScale{1, 1, 0.001f};

inline constexpr Vec2 kPictureSize{100, 100};
inline constexpr Vec2 kTextSize{300, 60};
inline constexpr float kFontSize = 14;

}  // namespace orvale::inline BV::inline Tessaryn::UIMetrics

#pragma once

#include "runtime/graphics/color.h"

// The look of every screen. Lengths are UI units: a thousandth of the distance from which a canvas is meant to be seen,
// so one degree is 17.5 units and a 60-degree window shows about 2050 by 1150. A screen canvas is 1920 by 1080.
namespace orvale::Theme {

inline constexpr float kMetresPerUnitAtOneMetre = 0.001f;

inline constexpr Color kBackdropHigh = Color::Hex(0x0E1A2B);
inline constexpr Color kBackdropHorizon = Color::Hex(0x35587A);
inline constexpr Color kBackdropLow = Color::Hex(0x0B1320);

inline constexpr Color kPanel = Color::Hex(0x151C27, 0.97f);
// A dialog, which must stand out from the panel behind it.
inline constexpr Color kRaisedPanel = Color::Hex(0x222C3C);
// Laid over the view behind a dialog.
inline constexpr Color kShade = Color::Hex(0x04070C, 0.45f);
inline constexpr Color kPanelEdge = Color::Hex(0x3A485E);
// A field, a track, or any area set into a panel.
inline constexpr Color kWell = Color::Hex(0x0B1018);
inline constexpr Color kControl = Color::Hex(0x334158);
inline constexpr Color kAccent = Color::Hex(0x38BDF8);
inline constexpr Color kDanger = Color::Hex(0xF87171);
inline constexpr Color kWarning = Color::Hex(0xFBBF24);
inline constexpr Color kSuccess = Color::Hex(0x4ADE80);

inline constexpr Color kText = Color::Hex(0xF1F5F9);
inline constexpr Color kMutedText = Color::Hex(0xA3B1C6);
inline constexpr Color kTextOnAccent = Color::Hex(0x06202E);

// How far a control's colour moves towards the highlight under the pointer, and towards black while pressed.
inline constexpr Color kHighlight = Color::Hex(0xBAE6FD);
inline constexpr float kHoverLift = 0.25f;
inline constexpr float kPressDip = 0.2f;
inline constexpr float kDisabledOpacity = 0.4f;
inline constexpr Color kDwell = Color::Hex(0x0284C7, 0.85f);

inline constexpr float kTitleSize = 40;
inline constexpr float kHeadingSize = 32;
inline constexpr float kBodySize = 28;
inline constexpr float kCaptionSize = 22;
// A degree: text that shrinks to fit its room stops here.
inline constexpr float kSmallestTextSize = 17.5f;

inline constexpr float kPanelRadius = 28;
inline constexpr float kControlRadius = 14;
inline constexpr float kEdgeWidth = 2;
inline constexpr float kPadding = 40;
inline constexpr float kGap = 16;
inline constexpr float kControlHeight = 72;
inline constexpr float kIconSize = 40;

}  // namespace orvale::Theme

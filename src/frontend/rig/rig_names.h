#pragma once

// The nodes of the rigs that are looked up by name.
namespace orvale::RigNames {

inline constexpr const char* kHead = "Head";
inline constexpr const char* kTabletCamera = "CameraMain";
inline constexpr const char* kGoggleFollower = "CameraFollower";
inline constexpr const char* kSightPointer = "SightPointer";
inline constexpr const char* kControllerSave = "ControllerSave";
inline constexpr const char* kRayStart = "start";
inline constexpr const char* kRayDot = "dot";

}  // namespace orvale::RigNames

/*
 * Turns OpenXR results into the application's own failures, and poses between OpenXR's axes and
 * the application's, where z points the other way.
 */
#include "platform/headset/open_xr.h"

#include <openxr/openxr_reflection.h>

namespace orvale::xr {
namespace {

std::string NameOf(XrResult result) {
// The reflection header applies this macro to each result code, giving pairs of value and name.
#define ORVALE_XR_NAME(name, value) {name, #name},
    constexpr std::pair<XrResult, const char*> kNames[] = {XR_LIST_ENUM_XrResult(ORVALE_XR_NAME)};
#undef ORVALE_XR_NAME
    for (const auto& [value, name] : kNames) {
        if (value == result) return name;
    }
    // A code that the header does not list is shown as its number.
    return std::to_string(result);
}

}  // namespace

Result<> Check(XrResult result, const char* call) {
    return XR_SUCCEEDED(result) ? Result<>() : Fail("{} failed with {}", call, NameOf(result));
}

Pose FromXr(const XrPosef& pose) {
    const auto& [turn, place] = pose;
    // Mirroring z negates the position's z and the rotation's x and y: a place of (1, 2, -3)
    // becomes (1, 2, 3). The application's quaternion starts with w, OpenXR's ends with it.
    return {{place.x, place.y, -place.z}, {turn.w, -turn.x, -turn.y, turn.z}};
}

XrPosef ToXr(const Pose& pose) {
    const auto& [place, turn] = pose;
    return {{-turn.x, -turn.y, turn.z, turn.w}, {place.x, place.y, -place.z}};
}

std::optional<Pose> Locate(XrSpace space, XrSpace base, XrTime time) {
    XrSpaceLocation location{XR_TYPE_SPACE_LOCATION};
    if (XR_FAILED(xrLocateSpace(space, base, time, &location))) return std::nullopt;
    if (!(location.locationFlags & XR_SPACE_LOCATION_ORIENTATION_VALID_BIT)) return std::nullopt;
    // Without its valid bit the position is undefined, so the orientation is used at the base's
    // origin.
    if (!(location.locationFlags & XR_SPACE_LOCATION_POSITION_VALID_BIT)) location.pose.position = {};
    return FromXr(location.pose);
}

}  // namespace orvale::xr

#pragma once

// For this folder's sources only.
#define EGL_NO_X11
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#define XR_USE_GRAPHICS_API_OPENGL_ES
#define XR_USE_PLATFORM_EGL
// The headset's headers name this type of EGL's, which epoxy declares under a name of its own.
using PFNEGLGETPROCADDRESSPROC = __eglMustCastToProperFunctionPointerType (*)(const char*);
#include <openxr/openxr.h>
#include <openxr/openxr_platform.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/c_handle.h"
#include "runtime/core/geometry.h"
#include "runtime/core/result.h"

namespace orvale::xr {

using Instance = CHandle<XrInstance_T, xrDestroyInstance>;
using Session = CHandle<XrSession_T, xrDestroySession>;
using SpaceHandle = CHandle<XrSpace_T, xrDestroySpace>;
using Swapchain = CHandle<XrSwapchain_T, xrDestroySwapchain>;
using ActionSet = CHandle<XrActionSet_T, xrDestroyActionSet>;

// A failure names the call.
Result<> Check(XrResult result, const char* call);

// Makes the call, and returns from the calling function when it fails.
#define ORVALE_XR_TRY(call, ...)                                                                                    \
    do {                                                                                                            \
        if (const auto outcome = ::orvale::xr::Check(call(__VA_ARGS__), #call); !outcome) return outcome.Failure(); \
    } while (false)

// Hands a call's output parameter over to its owner, at the end of the statement.
template <class Owner>
class Into {
public:
    explicit Into(Owner& owner) : owner(owner) {}
    Into(const Into&) = delete;
    Into& operator=(const Into&) = delete;
    ~Into() {
        if (made) owner.reset(made);
    }
    operator typename Owner::pointer *() { return &made; }

private:
    Owner& owner;
    typename Owner::pointer made = nullptr;
};

// For the calls that are asked first how many and then for the items. Empty on a failure.
template <class Item, class Call, class... Leading>
std::vector<Item> Enumerate(Item blank, Call call, Leading... leading) {
    std::uint32_t count = 0;
    if (XR_FAILED(call(leading..., 0, &count, nullptr))) return {};
    std::vector<Item> items(count, blank);
    if (XR_FAILED(call(leading..., count, &count, items.data()))) return {};
    items.resize(count);
    return items;
}

// OpenXR has z pointing backwards.
Pose FromXr(const XrPosef& pose);
XrPosef ToXr(const Pose& pose);
inline constexpr XrPosef kIdentity{{0, 0, 0, 1}, {0, 0, 0}};

// None while the runtime does not know which way it is turned.
std::optional<Pose> Locate(XrSpace space, XrSpace base, XrTime time);

}  // namespace orvale::xr

#pragma once

#include <set>
#include <string>

#include "platform/graphics/egl_context.h"
#include "platform/headset/open_xr.h"

namespace orvale::xr {

// XR_EXT_user_presence is younger than the headers that we build with.
inline constexpr const char* kUserPresenceExtension = "XR_EXT_user_presence";
inline constexpr int kUserPresenceChanged = 1000470000;
struct UserPresenceChanged {
    XrStructureType type;
    const void* next;
    XrSession session;
    XrBool32 isUserPresent;
};

// The connection to the runtime, and its headset.
class Runtime {
public:
    Result<> Connect();
    Result<Session> CreateSession(const EglContext& context) const;

    XrInstance Handle() const { return instance.get(); }
    XrSystemId System() const { return system; }
    bool Offers(const std::string& extension) const { return extensions.contains(extension); }
    XrPath Path(const std::string& text) const;

    // An extension's function; none where the extension is not offered.
    template <class Pointer>
    Pointer Function(const char* name) const {
        PFN_xrVoidFunction function = nullptr;
        xrGetInstanceProcAddr(Handle(), name, &function);
        return reinterpret_cast<Pointer>(function);
    }

private:
    Result<> ChooseExtensions();

    std::set<std::string> extensions;
    Instance instance;
    XrSystemId system = XR_NULL_SYSTEM_ID;
};

}  // namespace orvale::xr

/*
 * Connects to the OpenXR runtime, finds its headset and creates sessions on an EGL context.
 * Connect first settles the extensions, then creates the instance with them, then asks for the
 * system; CreateSession needs both handles and so comes after a successful Connect.
 */
#include "platform/headset/xr_runtime.h"

#include <cstdlib>

namespace orvale::xr {
namespace {

// Without one of these Connect fails, whereas those in kWelcome are enabled where offered and must
// be asked for with Offers before use.
constexpr const char* kNeeded[] = {XR_KHR_OPENGL_ES_ENABLE_EXTENSION_NAME, XR_MNDX_EGL_ENABLE_EXTENSION_NAME};
constexpr const char* kWelcome[] = {XR_EXT_EYE_GAZE_INTERACTION_EXTENSION_NAME,
                                    XR_EXT_PERFORMANCE_SETTINGS_EXTENSION_NAME,
                                    XR_FB_FOVEATION_EXTENSION_NAME,
                                    XR_FB_FOVEATION_CONFIGURATION_EXTENSION_NAME,
                                    XR_FB_SWAPCHAIN_UPDATE_STATE_EXTENSION_NAME,
                                    kUserPresenceExtension};

}  // namespace

Result<> Runtime::Connect() {
    // Having no runtime is ordinary, and the loader would complain of it at length.
    setenv("XR_LOADER_DEBUG", "none", 0);
    if (Result<> chosen = ChooseExtensions(); !chosen) return chosen;

    // These pointers borrow the strings in the set, which must not change before xrCreateInstance
    // returns.
    std::vector<const char*> names;
    names.reserve(extensions.size());
    for (const std::string& name : extensions) names.push_back(name.c_str());
    // A runtime that knows only OpenXR 1.0 would refuse an instance of a higher version.
    const XrInstanceCreateInfo wanted{
        .type = XR_TYPE_INSTANCE_CREATE_INFO,
        .applicationInfo = {.applicationName = "Orvale", .apiVersion = XR_MAKE_VERSION(1, 0, 0)},
        .enabledExtensionCount = static_cast<std::uint32_t>(names.size()),
        .enabledExtensionNames = names.data()};
    ORVALE_XR_TRY(xrCreateInstance, &wanted, Into(instance));

    const XrSystemGetInfo headset{.type = XR_TYPE_SYSTEM_GET_INFO, .formFactor = XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY};
    // This can fail although a runtime is there, for instance while no headset is connected.
    ORVALE_XR_TRY(xrGetSystem, Handle(), &headset, &system);
    return {};
}

// Leaves in the set the names both known here and offered by the runtime. Connect enables exactly
// these, so Offers also tells whether an extension's functions may be used.
Result<> Runtime::ChooseExtensions() {
    std::set<std::string> offered;
    for (const XrExtensionProperties& extension : Enumerate(XrExtensionProperties{XR_TYPE_EXTENSION_PROPERTIES},
                                                            xrEnumerateInstanceExtensionProperties, nullptr))
        offered.insert(extension.extensionName);
    if (offered.empty()) return Fail("no runtime is installed");

    for (const char* name : kNeeded) {
        if (!offered.contains(name)) return Fail("the runtime lacks {}", name);
        extensions.insert(name);
    }
    for (const char* name : kWelcome) {
        if (offered.contains(name)) extensions.insert(name);
    }
    return {};
}

Result<Session> Runtime::CreateSession(const EglContext& context) const {
    // The runtime refuses a session until it has been asked this.
    const auto xrGetOpenGLESGraphicsRequirementsKHR =
        Function<PFN_xrGetOpenGLESGraphicsRequirementsKHR>("xrGetOpenGLESGraphicsRequirementsKHR");
    XrGraphicsRequirementsOpenGLESKHR requirements{XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_ES_KHR};
    ORVALE_XR_TRY(xrGetOpenGLESGraphicsRequirementsKHR, Handle(), system, &requirements);

    const EglContext::Handles& egl = context.GetHandles();
    // The binding travels in the session's next chain and must outlive the call. The lambda
    // captures nothing, so it converts to the plain function pointer that the binding takes.
    const XrGraphicsBindingEGLMNDX binding{.type = XR_TYPE_GRAPHICS_BINDING_EGL_MNDX,
                                           .getProcAddress = [](const char* name) { return eglGetProcAddress(name); },
                                           .display = egl.display,
                                           .config = egl.config,
                                           .context = egl.context};
    const XrSessionCreateInfo wanted{.type = XR_TYPE_SESSION_CREATE_INFO, .next = &binding, .systemId = system};
    Session session;
    // Destroying an instance takes its sessions with it, so this Runtime has to outlive the
    // session.
    ORVALE_XR_TRY(xrCreateSession, Handle(), &wanted, Into(session));
    return session;
}

// Malformed text yields XR_NULL_PATH.
XrPath Runtime::Path(const std::string& text) const {
    XrPath path = XR_NULL_PATH;
    xrStringToPath(Handle(), text.c_str(), &path);
    return path;
}

}  // namespace orvale::xr

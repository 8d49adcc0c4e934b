/*
 * Asks the runtime for processor levels and foveation through optional extensions, and records
 * what it accepted. Each wish is tried on its own, so a refusal leaves that field at its last
 * accepted value and does not touch the others. Foveation acts on the display's swapchains, so the
 * display must be open first.
 */
#include "platform/headset/xr_performance.h"

#include <algorithm>

namespace orvale::xr {

void RuntimePerformance::Request(const PerformanceLevels& wanted) {
    if (wanted.cpu && SetLevel(XR_PERF_SETTINGS_DOMAIN_CPU_EXT, *wanted.cpu)) accepted.cpu = wanted.cpu;
    if (wanted.gpu && SetLevel(XR_PERF_SETTINGS_DOMAIN_GPU_EXT, *wanted.gpu)) accepted.gpu = wanted.gpu;
    if (wanted.foveation && SetFoveation(*wanted.foveation)) accepted.foveation = wanted.foveation;
}

bool RuntimePerformance::SetLevel(XrPerfSettingsDomainEXT domain, int level) const {
    // Ordered from weakest to strongest, as the level is the index. Levels outside 0 to 3 are
    // clamped: -1 becomes power savings and 7 becomes boost.
    constexpr std::array kLevels{XR_PERF_SETTINGS_LEVEL_POWER_SAVINGS_EXT, XR_PERF_SETTINGS_LEVEL_SUSTAINED_LOW_EXT,
                                 XR_PERF_SETTINGS_LEVEL_SUSTAINED_HIGH_EXT, XR_PERF_SETTINGS_LEVEL_BOOST_EXT};
    if (!runtime.Offers(XR_EXT_PERFORMANCE_SETTINGS_EXTENSION_NAME)) return false;
    const auto set = runtime.Function<PFN_xrPerfSettingsSetPerformanceLevelEXT>("xrPerfSettingsSetPerformanceLevelEXT");
    return XR_SUCCEEDED(set(session, domain, kLevels[std::clamp<int>(level, 0, kLevels.size() - 1)]));
}

bool RuntimePerformance::SetFoveation(Foveation level) const {
    if (!runtime.Offers(XR_FB_FOVEATION_CONFIGURATION_EXTENSION_NAME)) return false;
    const auto create = runtime.Function<PFN_xrCreateFoveationProfileFB>("xrCreateFoveationProfileFB");
    const auto destroy = runtime.Function<PFN_xrDestroyFoveationProfileFB>("xrDestroyFoveationProfileFB");
    const auto update = runtime.Function<PFN_xrUpdateSwapchainFB>("xrUpdateSwapchainFB");
    // xrUpdateSwapchainFB belongs to an extension other than the one tested above, so its pointer
    // can be missing on its own.
    if (!create || !destroy || !update) return false;

    XrFoveationLevelProfileCreateInfoFB strength{
        .type = XR_TYPE_FOVEATION_LEVEL_PROFILE_CREATE_INFO_FB,
        .level = static_cast<XrFoveationLevelFB>(std::min(level, Foveation::High))};
    const XrFoveationProfileCreateInfoFB wanted{.type = XR_TYPE_FOVEATION_PROFILE_CREATE_INFO_FB, .next = &strength};
    // The profile is needed only while the swapchains are updated, and is destroyed on return.
    std::unique_ptr<XrFoveationProfileFB_T, PFN_xrDestroyFoveationProfileFB> profile(nullptr, destroy);
    if (XR_FAILED(create(session, &wanted, Into(profile)))) return false;

    const XrSwapchainStateFoveationFB state{.type = XR_TYPE_SWAPCHAIN_STATE_FOVEATION_FB, .profile = profile.get()};
    // Stops at the first swapchain that refuses, and the level then counts as not accepted.
    return std::ranges::all_of(display.Swapchains(), [&](XrSwapchain swapchain) {
        return XR_SUCCEEDED(update(swapchain, reinterpret_cast<const XrSwapchainStateBaseHeaderFB*>(&state)));
    });
}

}  // namespace orvale::xr

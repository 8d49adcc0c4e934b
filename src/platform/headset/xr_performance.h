#pragma once

#include "platform/device/performance.h"
#include "platform/headset/xr_display.h"

namespace orvale::xr {

// Passes on what the runtime has extensions for. Levels reads back what it has accepted.
class RuntimePerformance final : public Performance {
public:
    RuntimePerformance(const Runtime& runtime, XrSession session, const Display& display)
        : runtime(runtime), session(session), display(display) {}

    void Request(const PerformanceLevels& wanted) override;
    PerformanceLevels Levels() const override { return accepted; }

private:
    bool SetLevel(XrPerfSettingsDomainEXT domain, int level) const;
    bool SetFoveation(Foveation level) const;

    const Runtime& runtime;
    XrSession session;
    const Display& display;
    PerformanceLevels accepted;
};

}  // namespace orvale::xr

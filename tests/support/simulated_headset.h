#pragma once

#include <filesystem>
#include <optional>

#include "tests/support/child_process.h"

namespace orvale {

// Monado's service with a simulated headset and no compositor window, which scripts/setup builds once per machine. It
// runs as long as this object, and this process's OpenXR loader uses it meanwhile.
class SimulatedHeadset {
public:
    enum class Controllers { None, RightHand };

    // Where the built runtime lies; none where it has not been built. ORVALE_MONADO may name another place.
    static std::optional<std::filesystem::path> Build();

    // Waits until the service takes connections, which throws when it does not.
    explicit SimulatedHeadset(Controllers controllers = Controllers::None);
    ~SimulatedHeadset();
    SimulatedHeadset(const SimulatedHeadset&) = delete;
    SimulatedHeadset& operator=(const SimulatedHeadset&) = delete;

    // What a program needs to use it: the runtime's manifest and the service's folder.
    ChildProcess::Environment Environment() const;
    // Ends the service as its user would; a session on it is lost.
    void Stop();

private:
    TemporaryFolder folder;
    std::filesystem::path build;
    std::optional<ChildProcess> service;
    ChildProcess::Environment before;
};

}  // namespace orvale

#include "tests/support/simulated_headset.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/store/xdg_folders.h"

namespace orvale {
namespace {

constexpr const char* kService = "src/xrt/targets/service/monado-service";
constexpr const char* kManifest = "openxr_monado-dev.json";
constexpr const char* kSocket = "monado_comp_ipc";

}  // namespace

std::optional<std::filesystem::path> SimulatedHeadset::Build() {
    const char* given = std::getenv("ORVALE_MONADO");
    const std::filesystem::path cache = given && *given ? std::filesystem::path(given) : CacheFolder() / "monado";
    // The mark is written last, so a build that failed half-way does not count.
    if (!std::filesystem::exists(cache / "ready")) return std::nullopt;
    return cache / "build";
}

SimulatedHeadset::SimulatedHeadset(Controllers controllers) : build(Build().value()) {
    ChildProcess::Environment environment{{"SIMULATED_ENABLE", "1"},
                                          {"XRT_COMPOSITOR_NULL", "1"},
                                          {"XRT_NO_STDIN", "1"},
                                          {"XDG_RUNTIME_DIR", folder.Path()}};
    if (controllers == Controllers::RightHand) environment.emplace("SIMULATED_RIGHT", "simple");
    service.emplace(std::vector<std::string>{build / kService}, std::move(environment));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(folder / kSocket)) {
        if (!service->Running() || std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("monado-service did not start: " + service->Errors());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (const auto& [name, value] : Environment()) {
        const char* old = std::getenv(name.c_str());
        before.emplace(name, old ? old : "");
        setenv(name.c_str(), value.c_str(), 1);
    }
}

SimulatedHeadset::~SimulatedHeadset() {
    service.reset();
    for (const auto& [name, value] : before) {
        if (value.empty()) {
            unsetenv(name.c_str());
        } else {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
}

ChildProcess::Environment SimulatedHeadset::Environment() const {
    return {{"XR_RUNTIME_JSON", build / kManifest}, {"XDG_RUNTIME_DIR", folder.Path()}};
}

void SimulatedHeadset::Stop() {
    service->Signal(SIGTERM);
    service->Wait();
}

}  // namespace orvale

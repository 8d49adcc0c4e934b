#include "platform/device/readings.h"

#include "platform/store/files.h"
#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

// From a line such as "VmRSS:     1234 kB".
std::optional<std::int64_t> MemoryFigure(std::string_view label) {
    for (const std::string& line : Split(ReadTextFile("/proc/self/status").ValueOr(""), "\n")) {
        if (!line.starts_with(label)) continue;
        if (const auto kibibytes = ParseInt64(ReplaceAll(line.substr(label.size()), "kB", "")))
            return *kibibytes * 1024;
    }
    return std::nullopt;
}

std::optional<float> FirstTemperature(const std::filesystem::path& deviceClass, float unitsPerDegree) {
    for (const auto& device : ListFolders(deviceClass).ValueOr({})) {
        if (const auto units = ParseFloat(Trim(ReadTextFile(device / "temp").ValueOr(""))))
            return *units / unitsPerDegree;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> ResidentMemoryBytes() {
    return MemoryFigure("VmRSS:");
}

std::optional<std::int64_t> PeakResidentMemoryBytes() {
    return MemoryFigure("VmHWM:");
}

std::optional<float> DeviceTemperature(const std::filesystem::path& deviceClasses) {
    if (const auto battery = FirstTemperature(deviceClasses / "power_supply", 10)) return battery;
    return FirstTemperature(deviceClasses / "thermal", 1000);
}

}  // namespace orvale

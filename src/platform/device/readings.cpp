/*
 * Reads memory figures and temperatures from the text files of /proc and /sys, and network state
 * from the system's list of interfaces; a figure that cannot be read or parsed is passed over.
 */
#include "platform/device/readings.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "platform/c_handle.h"
#include "platform/store/files.h"
#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

// From a line such as "VmRSS:     1234 kB".
std::optional<std::int64_t> MemoryFigure(std::string_view label) {
    for (const std::string& line : Split(ReadTextFile("/proc/self/status").ValueOr(""), "\n")) {
        if (!line.starts_with(label)) continue;
        // For "VmRSS:     1234 kB" the label and the unit are cut away and 1234 * 1024 = 1263616
        // is returned.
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
    // The battery counts in tenths of a degree and thermal zones in thousandths: 315 / 10 and
    // 31500 / 1000 both give 31.5.
    if (const auto battery = FirstTemperature(deviceClasses / "power_supply", 10)) return battery;
    return FirstTemperature(deviceClasses / "thermal", 1000);
}

bool HasNetwork() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return false;
    const CHandle<ifaddrs, freeifaddrs> interfaces(first);
    for (const ifaddrs* each = first; each; each = each->ifa_next) {
        // Masking with both flags and comparing with one demands that IFF_RUNNING is set and
        // IFF_LOOPBACK is clear.
        if ((each->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING) return true;
    }
    return false;
}

}  // namespace orvale

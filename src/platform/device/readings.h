#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

// What Linux tells of the machine. Each reading is empty where it tells nothing.
namespace orvale {

std::optional<std::int64_t> ResidentMemoryBytes();
std::optional<std::int64_t> PeakResidentMemoryBytes();

// Degrees Celsius, of the battery or else of the first thermal zone.
std::optional<float> DeviceTemperature(const std::filesystem::path& deviceClasses = "/sys/class");

// Whether any interface besides the loopback is up and has a link.
bool HasNetwork();

}  // namespace orvale

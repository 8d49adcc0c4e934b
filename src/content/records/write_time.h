#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Modification times as resource lists hold them: the author's local time, in the form "2026/03/05 9:04:27".
namespace orvale {

// Marks an entry whose file never arrived. It reads as no time, so the entry is always out of date.
inline constexpr std::string_view kNeverWritten = "-1";

std::string FormatWriteTime(std::chrono::system_clock::time_point time);
std::optional<std::chrono::local_seconds> ParseWriteTime(std::string_view text);

// Empty for a file that does not exist.
std::string WriteTimeOf(const std::filesystem::path& file);

}  // namespace orvale

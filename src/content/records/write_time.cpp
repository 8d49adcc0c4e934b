/*
 * Converts modification times between files, clock values and the texts that resource lists hold.
 * WriteTimeOf reads a file's time and passes it to FormatWriteTime; ParseWriteTime reads such a
 * text back as local time, with no time zone attached.
 */
#include "content/records/write_time.h"

#include <fmt/chrono.h>

#include <array>
#include <charconv>

namespace orvale {

namespace chrono = std::chrono;

std::string FormatWriteTime(chrono::system_clock::time_point time) {
    const std::tm local = fmt::localtime(chrono::system_clock::to_time_t(time));
    // The hour is printed apart from the rest because %H would pad it to "09", while the lists
    // hold "9".
    return fmt::format("{0:%Y/%m/%d} {1}:{0:%M:%S}", local, local.tm_hour);
}

std::optional<chrono::local_seconds> ParseWriteTime(std::string_view text) {
    // What must stand before each number; the year has nothing before it.
    constexpr std::array<std::string_view, 6> kSeparators = {"", "/", "/", " ", ":", ":"};
    std::array<unsigned, kSeparators.size()> numbers{};
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        if (!text.starts_with(kSeparators[index])) return std::nullopt;
        text.remove_prefix(kSeparators[index].size());
        // An unsigned number takes no sign, so kNeverWritten fails here at the year. Leading zeros
        // are accepted, so "09" and "9" read alike.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), numbers[index]);
        if (error != std::errc()) return std::nullopt;
        text.remove_prefix(end - text.data());
    }

    const auto [year, month, day, hour, minute, second] = numbers;
    // Checked before the casts below, as chrono keeps a month or day in a byte and a large number
    // would not survive.
    if (!text.empty() || year > 9999 || month > 12 || day > 31 || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    const chrono::year_month_day date{chrono::year(static_cast<int>(year)), chrono::month(month), chrono::day(day)};
    // Catches what the ranges let through, such as 2026/02/30 or a month of 0.
    if (!date.ok()) return std::nullopt;
    return chrono::local_days(date) + chrono::hours(hour) + chrono::minutes(minute) + chrono::seconds(second);
}

std::string WriteTimeOf(const std::filesystem::path& file) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file, error);
    return error ? std::string() : FormatWriteTime(chrono::file_clock::to_sys(time));
}

}  // namespace orvale

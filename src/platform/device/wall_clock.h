#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <string>

namespace orvale {

// A reading of calendar and clock, in no particular time zone.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    // By the patterns of strftime, whatever the locale: "%Y/%m/%d %H:%M:%S".
    std::string Format(const char* pattern) const;

    auto operator<=>(const DateTime&) const = default;
};

// The date and the time of day, for stamps and expiry dates. Durations come from the world's clock.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The system's clock, until it is replaced.
    void SetSource(std::function<TimePoint()> replacement) { source = std::move(replacement); }
    // Stops the clock at this local time.
    void SetLocal(const DateTime& local);

    TimePoint Now() const { return source(); }
    std::int64_t UnixMilliseconds() const;
    DateTime Local() const { return ToLocal(Now()); }
    DateTime Utc() const { return ToUtc(Now()); }

    static DateTime ToLocal(TimePoint time);
    static DateTime ToUtc(TimePoint time);
    static TimePoint FromLocal(const DateTime& local);

private:
    std::function<TimePoint()> source = std::chrono::system_clock::now;
};

}  // namespace orvale

/*
 * Converts between time points and calendar fields by way of the C library's tm, whose years count
 * from 1900 and whose months count from 0. The conversions to local time and to UTC share
 * BreakDown and differ only in the function passed to it.
 */
#include "platform/device/wall_clock.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace orvale {
namespace {

using std::chrono::floor;
using std::chrono::milliseconds;

constexpr int kFirstYearOfTm = 1900;

std::tm ToFields(const DateTime& time) {
    // With tm_isdst at -1, mktime works out for itself whether daylight saving applies on that
    // date.
    return {.tm_sec = time.second,
            .tm_min = time.minute,
            .tm_hour = time.hour,
            .tm_mday = time.day,
            .tm_mon = time.month - 1,
            .tm_year = time.year - kFirstYearOfTm,
            .tm_isdst = -1};
}

DateTime BreakDown(WallClock::TimePoint time, std::tm* (*convert)(const std::time_t*, std::tm*)) {
    // Floor, not truncation, keeps the milliseconds from 0 to 999 before 1970 too: -1 ms becomes
    // second -1 and 999 ms.
    const auto wholeSeconds = floor<std::chrono::seconds>(time);
    const std::time_t seconds = wholeSeconds.time_since_epoch().count();
    std::tm fields{};
    convert(&seconds, &fields);
    return {.year = fields.tm_year + kFirstYearOfTm,
            .month = fields.tm_mon + 1,
            .day = fields.tm_mday,
            .hour = fields.tm_hour,
            .minute = fields.tm_min,
            .second = fields.tm_sec,
            .millisecond = static_cast<int>(floor<milliseconds>(time - wholeSeconds).count())};
}

}  // namespace

std::string DateTime::Format(const char* pattern) const {
    std::tm fields = ToFields(*this);
    timegm(&fields);  // Fills in the day of the week and of the year.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::put_time(&fields, pattern);
    return text.str();
}

void WallClock::SetLocal(const DateTime& local) {
    // Converted once and captured by value, so each later reading gives the same instant.
    SetSource([time = FromLocal(local)] { return time; });
}

std::int64_t WallClock::UnixMilliseconds() const {
    return floor<milliseconds>(Now().time_since_epoch()).count();
}

DateTime WallClock::ToLocal(TimePoint time) {
    return BreakDown(time, localtime_r);
}

DateTime WallClock::ToUtc(TimePoint time) {
    return BreakDown(time, gmtime_r);
}

WallClock::TimePoint WallClock::FromLocal(const DateTime& local) {
    std::tm fields = ToFields(local);
    // A tm holds whole seconds only, so the milliseconds are added afterwards.
    return std::chrono::system_clock::from_time_t(std::mktime(&fields)) + milliseconds(local.millisecond);
}

}  // namespace orvale

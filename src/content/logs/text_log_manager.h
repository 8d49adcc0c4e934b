#pragma once

#include <cstdint>
#include <string_view>

// The plain-text log for the people who look after the headsets: one file a day, never trimmed, and never beyond a
// day's limit. A message begins with its level: "[通常　]", "[注意　]" or "[エラー]".
namespace orvale::TextLogManager {

// What the day's file may hold, 64 MiB unless set; a line that would pass it is dropped, and the first such is
// replaced by one that says the day's log is full.
void SetDailyLimit(std::uint64_t bytes);
// Fixes the file for the whole run, by today's date and the active storage. Each day, the start day included, has
// its own limit.
void Initialize();
// A line that cannot be written, or comes before Initialize, goes to the debug log.
void WriteTextLog(std::string_view text);

}  // namespace orvale::TextLogManager

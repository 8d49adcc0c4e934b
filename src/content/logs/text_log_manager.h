#pragma once

#include <string_view>

// The plain-text log for the people who look after the headsets: one file a day, never trimmed. A message begins with
// its level: "[通常　]", "[注意　]" or "[エラー]".
namespace orvale::TextLogManager {

// Fixes the file for the whole run, by today's date and the active storage.
void Initialize();
// A line that cannot be written, or comes before Initialize, goes to the debug log.
void WriteTextLog(std::string_view text);

}  // namespace orvale::TextLogManager

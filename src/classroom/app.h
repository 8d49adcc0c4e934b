#pragma once

#include <chrono>
#include <string>

namespace orvale::inline Brookvane::inline Network::App {

inline constexpr std::chrono::milliseconds WaitMillSeconds{500};

// Books the start of the application with that package identifier, which may be this one's, and quits. The identifier
// only picks an entry of the configured table: for one that is not there, or cannot be started, this one keeps running.
void Open(const std::string& applicationIdentifier, std::chrono::milliseconds delay = WaitMillSeconds);

}  // namespace orvale::inline Brookvane::inline Network::App

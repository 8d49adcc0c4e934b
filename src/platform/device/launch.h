#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "runtime/core/result.h"

namespace orvale {

// Starts a program that outlives this one, after `delay`. The first word is looked up in PATH; no shell reads any of
// them. A program that is not installed is a failure.
Result<> LaunchDetached(const std::vector<std::string>& commandLine, std::chrono::milliseconds delay = {});

// Books a new run of this program with the same arguments. It starts once `delay` has passed and this process has
// ended, so it finds ports and files free. The caller then quits.
Result<> BookRelaunch(std::chrono::milliseconds delay);

}  // namespace orvale

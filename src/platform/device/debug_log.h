#pragma once

#include "runtime/core/log.h"

namespace orvale {

// Sends the debug log to standard error, with times and levels, for as long as it lives. The environment variable
// ORVALE_LOG (debug, info, warning, error or off) overrides the given level.
class DebugLog {
public:
    explicit DebugLog(Log::Level level = Log::Level::Warning);

private:
    Log::Tap tap;
};

}  // namespace orvale

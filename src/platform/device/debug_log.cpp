/*
 * Connects the log to a logger of its own on standard error and sets the log's level, from the
 * environment if that names one.
 */
#include "platform/device/debug_log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdlib>

namespace orvale {
namespace {

// An entry's index is its Log::Level, which the sink uses to find the spdlog level and the
// constructor to turn a word into a level.
struct LevelName {
    std::string_view word;
    spdlog::level::level_enum level;
};

// In the order of Log::Level.
constexpr LevelName kLevels[] = {{"debug", spdlog::level::debug},
                                 {"info", spdlog::level::info},
                                 {"warning", spdlog::level::warn},
                                 {"error", spdlog::level::err},
                                 {"off", spdlog::level::off}};

Log::Sink StandardErrorSink() {
    auto logger = std::make_shared<spdlog::logger>("", std::make_shared<spdlog::sinks::stderr_color_sink_st>());
    logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    // A new logger starts at info and would drop debug lines; the choice is left to Log::SetLevel.
    logger->set_level(spdlog::level::debug);
    return [logger](Log::Level level, std::string_view line) {
        logger->log(kLevels[static_cast<int>(level)].level, line);
    };
}

}  // namespace

DebugLog::DebugLog(Log::Level level) : tap(StandardErrorSink()) {
    const char* wanted = std::getenv("ORVALE_LOG");
    // An unset variable or an unknown word leaves the given level; "warning" matches at index 2.
    for (int i = 0; wanted && i < std::ssize(kLevels); ++i) {
        if (kLevels[i].word == wanted) level = static_cast<Log::Level>(i);
    }
    Log::SetLevel(level);
}

}  // namespace orvale

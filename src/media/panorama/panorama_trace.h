/*
 * Formats the trace lines of the panorama classes and drops those above the object's level. Entry,
 * Call and Statement join their arguments into one text and pass it to Line, which alone decides
 * and writes.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/movie/panorama_plugin.h"
#include "runtime/core/log.h"

namespace orvale::inline Pqlrm::inline PanoramaSample {

// The order counts, as Line compares levels: DEBUG lets ERROR and DEBUG through but not VERBOSE,
// and NONE lets nothing through.
enum class LOG_LEVEL { NONE, ERROR, DEBUG, VERBOSE };

// The names must stay in the enumeration's order. Subtracting LOG_NONE makes the index start at 0,
// and a level outside the table throws.
inline std::string_view NameOf(PANO_LOG_LEVEL level) {
    constexpr std::array kNames{"LOG_NONE",    "LOG_EMERG",  "LOG_ALERT", "LOG_CRITICAL", "LOG_ERROR",
                                "LOG_WARNING", "LOG_NOTICE", "LOG_INFO",  "LOG_DEBUG"};
    return kNames.at(static_cast<int>(level) - static_cast<int>(PANO_LOG_LEVEL::LOG_NONE));
}

// The trace of one panorama object. Lines that come every frame are for VERBOSE, the others for DEBUG.
class PanoramaTrace {
public:
    PanoramaTrace(std::string_view className, LOG_LEVEL traceLevel)
        : logHeader(fmt::format("PanoramaPlayerHost {} ", className)), level(traceLevel) {}

    template <class... Args>
    void Entry(std::string_view operation, const Args&... args) const {
        Line(LOG_LEVEL::DEBUG, "--into-> {}({})", operation, Arguments(args...));
    }
    template <class... Args>
    void Call(std::string_view operation, std::string_view callee, const Args&... args) const {
        Line(LOG_LEVEL::DEBUG, "{} ==call=> {}({})", operation, callee, Arguments(args...));
    }
    // As Call, but written as a statement.
    template <class... Args>
    void Statement(std::string_view operation, std::string_view callee, const Args&... args) const {
        Line(LOG_LEVEL::DEBUG, "{} ==call=> {}({});", operation, callee, Arguments(args...));
    }
    template <class... Args>
    void Line(LOG_LEVEL from, fmt::format_string<Args...> format, Args&&... args) const {
        if (level < from) return;
        const std::string line = logHeader + fmt::format(format, std::forward<Args>(args)...);
        // The finished line goes in as an argument, so braces inside it are not taken for
        // placeholders.
        from == LOG_LEVEL::ERROR ? Log::Error("{}", line) : Log::Info("{}", line);
    }

private:
    // Values 3840 and 1920 give "3840, 1920"; no values give an empty text.
    template <class... Args>
    static std::string Arguments(const Args&... args) {
        const std::array<std::string, sizeof...(Args)> texts{fmt::to_string(args)...};
        return fmt::to_string(fmt::join(texts, ", "));
    }

    std::string logHeader;
    LOG_LEVEL level;
};

}  // namespace orvale::inline Pqlrm::inline PanoramaSample

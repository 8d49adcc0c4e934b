#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

// The front of the debug log. It may be used from any thread; a disabled level formats nothing.
namespace orvale::Log {

enum class Level { Debug, Info, Warning, Error, Off };

using Sink = std::function<void(Level, std::string_view line)>;

// Lines below the level are dropped. It starts at Warning.
void SetLevel(Level level);
bool Enabled(Level level);

// Feeds every line to the sink for as long as it lives. Sinks are called one at a time, on the thread that logs, and
// must not log. While there is none, lines go to standard error.
class Tap {
public:
    explicit Tap(Sink sink);
    ~Tap();
    Tap(const Tap&) = delete;
    Tap& operator=(const Tap&) = delete;

private:
    Sink sink;
};

void Write(Level level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Debug, format, fmt::make_format_args(args...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, format, fmt::make_format_args(args...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, format, fmt::make_format_args(args...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, format, fmt::make_format_args(args...));
}

}  // namespace orvale::Log

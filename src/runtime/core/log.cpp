/*
 * Gates each line by a shared threshold, formats it once, and hands it to the registered sinks in
 * turn, or to standard error while there are none.
 */
#include "runtime/core/log.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace orvale::Log {
namespace {

std::atomic<Level> threshold = Level::Warning;

struct Sinks {
    std::mutex mutex;
    std::vector<const Sink*> all;
};

// Never destroyed: a library's thread may still log while the process exits.
Sinks& GetSinks() {
    static Sinks& sinks = *new Sinks;
    return sinks;
}

}  // namespace

void SetLevel(Level level) {
    threshold = level;
}

bool Enabled(Level level) {
    return level >= threshold.load(std::memory_order_relaxed);
}

Tap::Tap(Sink sink) : sink(std::move(sink)) {
    std::lock_guard lock(GetSinks().mutex);
    // The member, not the parameter of the same name: the pointer must hold until the destructor
    // erases it.
    GetSinks().all.push_back(&this->sink);
}

Tap::~Tap() {
    std::lock_guard lock(GetSinks().mutex);
    std::erase(GetSinks().all, &sink);
}

void Write(Level level, fmt::string_view format, fmt::format_args args) {
    if (!Enabled(level)) return;
    const std::string line = fmt::vformat(format, args);
    // Held through the calls, so that ~Tap cannot take a sink away midway.
    std::lock_guard lock(GetSinks().mutex);
    if (GetSinks().all.empty()) fmt::print(stderr, "{}\n", line);
    for (const Sink* sink : GetSinks().all) (*sink)(level, line);
}

}  // namespace orvale::Log

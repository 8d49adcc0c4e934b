#include "engine/diagnostics/log_text.h"

#include "runtime/scene/world.h"

namespace orvale::inline BV::inline Tessaryn {

void LogText::OnCreate() {
    if (!options.show) return GetNode().Destroy();
    // Any thread may log.
    tap.emplace([self = Ref(this), targets = options.targets, queue = World::Current().Queue()](Log::Level level,
                                                                                                std::string_view line) {
        if (!targets.contains(level)) return;
        queue.Post([self, message = std::string(line)] {
            if (self) self->Append(message);
        });
    });
}

void LogText::Append(const std::string& message) {
    // The place after the "&" is for a stack trace, which this log does not keep.
    builder += fmt::format("{} & \n", message);
    text->SetText(builder);
    if (++currentLogCount <= options.maxLogCount) return;
    builder.clear();
    currentLogCount = 0;
}

}  // namespace orvale::inline BV::inline Tessaryn

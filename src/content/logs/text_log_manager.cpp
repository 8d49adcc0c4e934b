#include "content/logs/text_log_manager.h"

#include <atomic>

#include "content/storage/path_caller.h"
#include "platform/device/background_jobs.h"
#include "platform/device/wall_clock.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "runtime/scene/world.h"

namespace orvale::TextLogManager {
namespace {

struct LogFile {
    std::filesystem::path path;
    // A flush is queued and has not begun.
    std::shared_ptr<std::atomic<bool>> flushDue = std::make_shared<std::atomic<bool>>(false);
};

// A flush can take a second on a busy disk, so it waits for no frame; several lines share one.
void FlushSoon(const LogFile& log) {
    const auto flush = [path = log.path, due = log.flushDue] {
        due->store(false);
        if (const Result<> synced = SyncFile(path); !synced) Log::Warning("{}", synced.Failure().message);
    };
    if (log.flushDue->exchange(true)) return;
    BackgroundJobs* jobs = World::Current().Find<BackgroundJobs>();
    jobs ? jobs->Enqueue(flush) : flush();
}

Result<> Append(std::string_view text) {
    const LogFile& log = State<LogFile>();
    if (log.path.empty()) return Fail("The text log has not begun");
    const std::string line = fmt::format("{} {}\n", State<WallClock>().Local().Format("%H:%M:%S"), text);
    if (Result<> written = AppendToFile(log.path, line, Flush::Later); !written) return written;
    FlushSoon(log);
    return {};
}

}  // namespace

void Initialize() {
    State<LogFile>().path = PathCaller::GetTextLog() / State<WallClock>().Local().Format("%Y-%m-%d.txt");
    WriteTextLog("[通常　] アプリ開始");
}

void WriteTextLog(std::string_view text) {
    if (const Result<> written = Append(text); !written) Log::Warning("{}: {}", written.Failure().message, text);
}

}  // namespace orvale::TextLogManager

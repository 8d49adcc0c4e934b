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

constexpr std::uint64_t kDefaultDailyLimit = 64 << 20;
constexpr std::string_view kFullLine = "[注意　] 本日のログが上限に達しました。本日はこれより後の行を書きません";
// The time, the blank and the line end.
constexpr std::uint64_t kLineOverhead = 10;

struct LogFile {
    // The date whose limit applies: the start day's at first, which names the file.
    std::string day;
    std::filesystem::path path;
    std::uint64_t dailyLimit = kDefaultDailyLimit;
    // What the file holds of that day's lines, as far as this run knows.
    std::uint64_t size = 0;
    bool full = false;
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

Result<> AppendLine(LogFile& log, std::string_view text) {
    const std::string line = fmt::format("{} {}\n", State<WallClock>().Local().Format("%H:%M:%S"), text);
    if (Result<> written = AppendToFile(log.path, line, Flush::Later); !written) return written;
    log.size += line.size();
    FlushSoon(log);
    return {};
}

std::string Today() {
    return State<WallClock>().Local().Format("%Y-%m-%d");
}

// Past the day's limit, one line says so and the rest of the day's lines are dropped. A run keeps to the file of its
// start day, but each new day has a limit of its own, so a program left running overnight logs on.
Result<> Append(std::string_view text) {
    LogFile& log = State<LogFile>();
    if (log.path.empty()) return Fail("The text log has not begun");
    if (std::string today = Today(); today != log.day) {
        log.day = std::move(today);
        log.size = 0;
        log.full = false;
    }
    if (log.full) return {};
    if (log.size + text.size() + kFullLine.size() + 2 * kLineOverhead > log.dailyLimit) {
        log.full = true;
        return AppendLine(log, kFullLine);
    }
    return AppendLine(log, text);
}

}  // namespace

void SetDailyLimit(std::uint64_t bytes) {
    State<LogFile>().dailyLimit = bytes;
}

void Initialize() {
    LogFile& log = State<LogFile>();
    log.day = Today();
    log.path = PathCaller::GetTextLog() / (log.day + ".txt");
    // Earlier runs of the day count too. Every line leaves room for the one that says the log is full, so a file with
    // less room than that has said so.
    log.size = FileSize(log.path).ValueOr(0);
    log.full = log.size + kFullLine.size() + kLineOverhead > log.dailyLimit;
    WriteTextLog("[通常　] アプリ開始");
}

void WriteTextLog(std::string_view text) {
    if (const Result<> written = Append(text); !written) Log::Warning("{}: {}", written.Failure().message, text);
}

}  // namespace orvale::TextLogManager

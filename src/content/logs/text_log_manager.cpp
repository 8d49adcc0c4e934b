#include "content/logs/text_log_manager.h"

#include "content/storage/path_caller.h"
#include "platform/device/wall_clock.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "runtime/scene/world.h"

namespace orvale::TextLogManager {
namespace {

struct LogFile {
    std::filesystem::path path;
};

Result<> Append(std::string_view text) {
    const std::filesystem::path& path = State<LogFile>().path;
    if (path.empty()) return Fail("The text log has not begun");
    return AppendToFile(path, fmt::format("{} {}\n", State<WallClock>().Local().Format("%H:%M:%S"), text));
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

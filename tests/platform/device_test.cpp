#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "platform/device/background_jobs.h"
#include "platform/device/launch.h"
#include "platform/device/readings.h"
#include "platform/device/stop_signals.h"
#include "platform/device/wall_clock.h"
#include "platform/store/files.h"
#include "platform/text/letter_case.h"
#include "tests/support/pump.h"
#include "tests/support/temporary_folder.h"

namespace orvale {
namespace {

TEST(BackgroundJobs, DeliverOnTheMainLoopAndFinishBeforeTheEnd) {
    MainQueue queue;
    std::optional<BackgroundJobs> jobs(queue);
    std::atomic<int> finished = 0;
    const auto moved = jobs->Run([value = std::make_unique<int>(7)]() mutable { return std::move(value); });
    const auto thrown = jobs->Run([]() -> Result<int> { throw std::runtime_error("broken"); });
    for (int index = 0; index < 100; ++index) jobs->Run([&finished] { ++finished; });

    jobs.reset();
    EXPECT_EQ(finished, 100);
    EXPECT_FALSE(moved.Done());
    queue.Drain();
    EXPECT_EQ(*moved.Value(), 7);
    EXPECT_FALSE(thrown.Value());
}

// Records the thread that destroys it.
struct FreedOn {
    explicit FreedOn(std::thread::id* thread) : thread(thread) {}
    FreedOn(FreedOn&& other) noexcept : thread(std::exchange(other.thread, nullptr)) {}
    ~FreedOn() {
        if (thread) *thread = std::this_thread::get_id();
    }
    std::thread::id* thread;
};

TEST(BackgroundJobs, FreeASharedValueOnAWorkerWhileTheyRun) {
    MainQueue queue;
    std::optional<BackgroundJobs> jobs(queue);
    std::thread::id byWorker;
    std::thread::id afterTheEnd;
    std::shared_ptr<const FreedOn> shared = jobs->ShareFreeingInBackground(FreedOn(&byWorker));
    std::shared_ptr<const FreedOn> outliving = jobs->ShareFreeingInBackground(FreedOn(&afterTheEnd));
    std::shared_ptr<const FreedOn> copy = shared;
    shared.reset();
    EXPECT_EQ(byWorker, std::thread::id());
    copy.reset();

    jobs.reset();
    EXPECT_NE(byWorker, std::thread::id());
    EXPECT_NE(byWorker, std::this_thread::get_id());
    outliving.reset();
    EXPECT_EQ(afterTheEnd, std::this_thread::get_id());
}

TEST(WallClock, ReadsLocalTimeAndCanBeStopped) {
    setenv("TZ", "JST-9", 1);
    WallClock clock;
    const DateTime morning{2024, 3, 1, 8, 5, 9, 250};
    clock.SetLocal(morning);
    EXPECT_EQ(clock.Local(), morning);
    EXPECT_EQ(clock.Utc().Format("%a %Y/%m/%d %H:%M:%S"), "Thu 2024/02/29 23:05:09");
    EXPECT_EQ(clock.UnixMilliseconds(), 1'709'247'909'250);
    unsetenv("TZ");
}

TEST(StopSignals, BecomeARequestToStop) {
    for (const int number : {SIGINT, SIGTERM}) {
        const StopSignals signals;
        EXPECT_FALSE(signals.Received());
        std::raise(number);
        EXPECT_TRUE(signals.Received());
    }
}

TEST(Launch, PassesArgumentsUntouchedAndReportsAMissingProgram) {
    TemporaryFolder folder;
    const auto marker = folder / "a b; $HOME";
    ASSERT_TRUE(LaunchDetached({"touch", marker}, std::chrono::milliseconds(10)));
    EXPECT_TRUE(PumpUntil(MainQueue(), [&] { return FileExists(marker); }));
    EXPECT_FALSE(LaunchDetached({folder / "missing"}));
    EXPECT_FALSE(LaunchDetached({}));
}

TEST(Readings, PreferTheBatteryAndMayBeUnknown) {
    TemporaryFolder classes;
    EXPECT_EQ(DeviceTemperature(classes.Path()), std::nullopt);
    ASSERT_TRUE(WriteFile(classes / "thermal/thermal_zone0/temp", "51000\n"));
    EXPECT_EQ(DeviceTemperature(classes.Path()), 51.0f);
    ASSERT_TRUE(MakeFolders(classes / "power_supply/AC"));
    ASSERT_TRUE(WriteFile(classes / "power_supply/BAT0/temp", "365\n"));
    EXPECT_EQ(DeviceTemperature(classes.Path()), 36.5f);
    EXPECT_GT(ResidentMemoryBytes(), 1 << 20);
}

TEST(LetterCase, LowersBeyondAsciiAndKeepsMalformedBytes) {
    EXPECT_EQ(ToLower("Intro ＡＢ É Ж 研修\xFF\xE3Z"), "intro ａｂ é ж 研修\xFF\xE3z");
}

}  // namespace
}  // namespace orvale

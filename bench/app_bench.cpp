// app.memory_growth: resident memory after 100 plays of the sample movie, over that after 20. Each play goes through
// the engine's default channel, as the play_movie command does, onto the off-screen device's renderer; it ends once
// the movie has played for a while, and the channels are cleared as at a scenario's end.

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include "platform/device/heap.h"
#include "platform/device/readings.h"
#include "tests/support/cloud_fixture.h"
#include "tests/support/media_world.h"
#include "tests/support/screen.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kMovie[] = "compass";
constexpr int kFewPlays = 20;
constexpr int kManyPlays = 100;
constexpr std::chrono::milliseconds kPlayed{600};
constexpr std::chrono::microseconds kFrame{1'000'000 / 60};
constexpr std::chrono::seconds kPatience{20};
// For the pipeline's threads to end.
constexpr std::chrono::milliseconds kSettling{300};

constexpr int kReadings = 10;

// What stays resident once the heap's free pages are given back.
std::int64_t SettledMemoryBytes() {
    TrimHeap();
    return ResidentMemoryBytes().value();
}

class Plays : public MediaWorld {
public:
    Plays() {
        ProvideScreen();
        PublishSample();
        List(kMovie);
    }

    // Returns the resident memory after the first `few` plays and after `many`. Each is the least of the readings
    // after the last kReadings plays: a reading can fall on a moment when a movie's pictures are still held, while a
    // leak raises every reading.
    std::pair<std::int64_t, std::int64_t> MemoryAfter(int few, int many) {
        std::int64_t early = std::numeric_limits<std::int64_t>::max();
        std::int64_t late = early;
        for (int play = 1; play <= many; ++play) {
            PlayOnce();
            if (play > few - kReadings && play <= few) early = std::min(early, SettledMemoryBytes());
            if (play > many - kReadings) late = std::min(late, SettledMemoryBytes());
        }
        return {early, late};
    }

private:
    // The sample's stream, in the place where the streaming service has it.
    void PublishSample() {
        CloudFixture cloud;
        cloud.PublishSamples({kMovie});
        const fs::path stream = *cloud.Files().FindScenarioFolder(kMovie) / "[movie]" / kMovie;
        fs::create_directories(server.folder / "movie");
        fs::copy(stream, server.folder / "movie" / kMovie, fs::copy_options::recursive);
    }

    void PlayOnce() {
        Channels().Create("def");
        MediaPlayerComponent& channel = *Channels().Get("def");
        channel.AttachModule();
        channel.Play(kMovie);
        ORVALE_ASSERT(RunPaced([&] { return channel.Errored() || channel.Begin(); }));
        ORVALE_ASSERT(!channel.Errored());
        const Clock::time_point begun = Clock::now();
        ORVALE_ASSERT(RunPaced([&] { return Clock::now() - begun > kPlayed; }));
        ORVALE_ASSERT(channel.Playing());
        Video::Instance().Clear();
        const Clock::time_point cleared = Clock::now();
        ORVALE_ASSERT(RunPaced([&] { return Clock::now() - cleared > kSettling; }));
    }

    // Runs frames at the display's pace.
    bool RunPaced(const std::function<bool()>& condition) {
        const Clock::time_point deadline = Clock::now() + kPatience;
        while (!condition()) {
            if (Clock::now() > deadline) return false;
            const Clock::time_point start = Clock::now();
            RunFrames();
            std::this_thread::sleep_until(start + kFrame);
        }
        return true;
    }
};

}  // namespace
}  // namespace orvale

int main() {
    orvale::Plays plays;
    const auto [few, many] = plays.MemoryAfter(orvale::kFewPlays, orvale::kManyPlays);
    const auto mebibytes = [](std::int64_t bytes) { return static_cast<double>(bytes) / (1 << 20); };
    fmt::print("app.memory_mib.after_{} {:.1f}\n", orvale::kFewPlays, mebibytes(few));
    fmt::print("app.memory_mib.after_{} {:.1f}\n", orvale::kManyPlays, mebibytes(many));
    fmt::print("app.memory_growth {:.3f}\n", static_cast<double>(many) / static_cast<double>(few));
}

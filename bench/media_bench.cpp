// What playing a full-size 360-degree movie costs over merely decoding it, and whether it keeps time.

#include <fmt/format.h>
#include <sys/resource.h>

#include "platform/movie/movie_player.h"
#include "tests/support/movie_server.h"

namespace orvale {
namespace {

// Integer division makes this 16,666 µs, a hair under a sixtieth of a second.
constexpr std::chrono::microseconds kFramePeriod(1'000'000 / 60);

double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](timeval time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// With RUSAGE_CHILDREN the kernel counts a child only once it has ended and been waited for, so
// work must not return while its process still runs.
double CpuSecondsOf(int who, const std::function<void()>& work) {
    const double before = CpuSeconds(who);
    work();
    return CpuSeconds(who) - before;
}

// Takes pictures at the pace of the application's frames.
MovieStatistics Play(const std::filesystem::path& clip) {
    const MainQueue queue;
    MoviePlayer player{MovieHost(queue)};
    player.failed.Subscribe([](const Error& error) { throw std::runtime_error(error.message); });
    if (const auto opening = player.Open(MovieSource::File(clip)); !opening) {
        throw std::runtime_error(opening.Failure().message);
    }
    player.Play();
    // Deadlines advance by whole periods from one start, so a slow Drain does not push back later
    // frames; overdue ones run at once until the loop has caught up. It ends only at Finished or
    // by an exception.
    auto nextFrame = std::chrono::steady_clock::now();
    while (player.GetState() != MoviePlayer::State::Finished) {
        std::this_thread::sleep_until(nextFrame += kFramePeriod);
        queue.Drain();
    }
    return player.Statistics();
}

void Measure() {
    const TemporaryFolder folder;
    const std::string clip = folder / "clip.mp4";
    // 20 s at 30 pictures a second make 600 pictures. Encoding also runs in a child, so it must be
    // over before the first reading for decoding is taken.
    clips::RunFfmpeg(
        "-f lavfi -i testsrc2=s=3840x1920:r=30 -f lavfi -i anullsrc -t 20 "
        "-c:v libx264 -preset superfast -b:v 20M -g 60 -pix_fmt yuv420p -c:a aac " +
        clip);
    // Loading the plug-ins is paid once a process, not once a movie.
    clips::Make(folder / "first.mp4", clips::Container::Mp4, 0.2);
    Play(folder / "first.mp4");

    const double decoding = CpuSecondsOf(RUSAGE_CHILDREN, [&] { clips::RunFfmpeg("-i " + clip + " -f null -"); });
    MovieStatistics statistics;
    // RUSAGE_SELF sums all threads of this process, so threads the player starts here count too.
    // With 3 s for playing and 2 s for decoding the ratio is 1.50.
    const double playing = CpuSecondsOf(RUSAGE_SELF, [&] { statistics = Play(clip); });

    fmt::print("media.cpu_ratio {:.2f}\n", playing / decoding);
    fmt::print("media.dropped_frames {}\n", statistics.droppedFrames);
    fmt::print("media.av_drift_ms {:.1f}\n",
               std::chrono::duration<double, std::milli>(statistics.largestDrift).count());
}

}  // namespace
}  // namespace orvale

int main() {
    orvale::Measure();
}

// Downloads from the cloud stand-in on the loopback: what a large movie costs beside `curl`, in time and in memory, and
// how much of a frame downloading and loading take.

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "content/storage/scenario_folder.h"
#include "platform/device/readings.h"
#include "platform/image/image_codec.h"
#include "platform/store/files.h"
#include "tests/support/content_world.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;
using Stopwatch = std::chrono::steady_clock;

constexpr std::uintmax_t kMovieBytes = std::uintmax_t{1} << 30;
constexpr double kMebibyte = 1 << 20;
constexpr std::chrono::microseconds kFrame{11'100};
constexpr int kMovieRounds = 3;
constexpr int kLoadRounds = 5;

double SecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

// Runs frames at the headset's pace until the routine ends, and tells `onFrame` the seconds that each took.
void RunPaced(ContentWorld& device, const Routine& routine, const std::function<void(double)>& onFrame) {
    ResourceManager::Get().successDL = true;
    for (bool started = false; !routine.Done(); started = true) {
        const Stopwatch::time_point start = Stopwatch::now();
        if (!started) device.Start(routine);
        device.RunFrames();
        onFrame(SecondsSince(start));
        std::this_thread::sleep_until(start + kFrame);
    }
    ORVALE_ASSERT(ResourceManager::Get().successDL);
}

double SecondsOfCurl(const std::string& url, const fs::path& file) {
    const std::string command = fmt::format("curl -sfg --noproxy '*' -o '{0}' '{1}' && sync '{0}'", file.string(), url);
    const Stopwatch::time_point start = Stopwatch::now();
    const int status = std::system(command.c_str());
    const double seconds = SecondsSince(start);
    ORVALE_ASSERT(status == 0 && fs::file_size(file) == kMovieBytes);
    fs::remove(file);
    return seconds;
}

void MeasureMovie() {
    ContentWorld device;
    cloud::ScenarioSource source = SmallScenario("movie");
    source.record.isDownloadMovie = true;
    device.cloud.Publish(source);
    device.SignIn();
    device.Download(source.record);

    const fs::path movie = *ScenarioFolder(source.record) / "[movie]/clip.mp4";
    fs::resize_file(device.cloud.FolderOf(source.record) / "[movie]/clip.mp4", kMovieBytes);
    const std::string url = device.cloud.Address() + "/movie/[movie]/clip.mp4";

    const std::int64_t memoryBefore = ResidentMemoryBytes().value();
    std::int64_t mostMemory = memoryBefore;
    std::vector<double> curl;
    std::vector<double> own;
    for (int round = 0; round < kMovieRounds; ++round) {
        fs::remove(movie);
        curl.push_back(SecondsOfCurl(url, movie));
        const Stopwatch::time_point start = Stopwatch::now();
        RunPaced(device, device.Client().S3ScenarioDownload(),
                 [&](double) { mostMemory = std::max(mostMemory, ResidentMemoryBytes().value()); });
        own.push_back(SecondsSince(start));
    }
    fmt::print("content.download_ratio {:.3f}\n", std::ranges::min(own) / std::ranges::min(curl));
    fmt::print("content.download_memory_mib {:.1f}\n", static_cast<double>(mostMemory - memoryBefore) / kMebibyte);
}

// Busy enough to give a JPEG of a photograph's size.
Bytes SpherePicture() {
    Bitmap picture = Bitmap::Blank(8192, 4096, PixelFormat::Rgb8);
    std::uint32_t position = 0;
    for (std::uint8_t& value : picture.pixels) {
        value = (position * 2654435761U >> 27) + position / 500'000;
        ++position;
    }
    return *EncodeJpeg(picture);
}

void MeasureFrames() {
    ContentWorld device;
    cloud::ScenarioSource source = SmallScenario("sphere");
    source.textures = {{"sky.jpg", SpherePicture()}};
    const JsonResource resource = device.cloud.Publish(source);
    device.SignIn();

    std::vector<double> frames;
    const auto note = [&](double seconds) { frames.push_back(seconds); };
    for (int round = 0; round < kLoadRounds; ++round) {
        fs::remove_all(*ScenarioFolder(source.record));
        ResourceManager::Get().Select(source.record);
        RunPaced(device, device.Client().S3ScenarioDownload(), note);
        RunPaced(device, ResourceManager::Load(source.record, resource), note);
    }
    std::ranges::sort(frames);
    fmt::print("content.frame_share {:.3f}\n",
               frames[frames.size() * 99 / 100] / std::chrono::duration<double>(kFrame).count());
}

}  // namespace
}  // namespace orvale

int main() {
    orvale::MeasureMovie();
    orvale::MeasureFrames();
}

// Downloads from the cloud stand-in on the loopback: what a large movie costs beside `curl`, in time and in memory, and
// how much of a frame downloading and loading take. Then what loading hostile pictures and sounds costs at its peak.

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "content/storage/scenario_folder.h"
#include "platform/device/readings.h"
#include "platform/graphics/renderer.h"
#include "platform/image/image_codec.h"
#include "platform/store/files.h"
#include "tests/e2e/driven_device.h"
#include "tests/support/content_world.h"
#include "tests/support/hostile_media.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/trainee_fixture.h"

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

// Runs frames at the headset's pace until the routine ends.
void RunPaced(const Routine& routine, const std::function<void()>& runFrame) {
    ResourceManager::Get().successDL = true;
    S3Connection::Instance()->StartRoutine(routine);
    while (!routine.Done()) {
        const Stopwatch::time_point start = Stopwatch::now();
        runFrame();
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
        RunPaced(device.Client().S3ScenarioDownload(), [&] {
            device.RunFrames();
            mostMemory = std::max(mostMemory, ResidentMemoryBytes().value());
        });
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

// In the whole application, which draws the input scene meanwhile. What the renderer spends in GL is taken off.
void MeasureFrames() {
    TraineeFixture trainee;
    cloud::ScenarioSource source = SmallScenario("sphere");
    source.textures = {{"sky.jpg", SpherePicture()}};
    const JsonResource resource = trainee.cloud.Publish(source);
    const bool signedIn = trainee.SignIn();
    ORVALE_ASSERT(signedIn);
    trainee.app.clock.step = std::chrono::duration<double>(kFrame).count();
    Driver& driver = trainee.app.GetDriver();
    driver.GetDevice().rasteriseEveryFrame = true;

    std::vector<double> frames;
    const auto runFrame = [&] {
        const auto drawnBefore = Service<Renderer>().RasterisingTime();
        const Stopwatch::time_point start = Stopwatch::now();
        driver.GetWorld().RunFrame();
        frames.push_back(SecondsSince(start) - (Service<Renderer>().RasterisingTime() - drawnBefore).count());
    };
    for (int round = 0; round < kLoadRounds; ++round) {
        fs::remove_all(*ScenarioFolder(source.record));
        ResourceManager::Get().Select(source.record);
        RunPaced(S3Connection::Instance()->S3ScenarioDownload(), runFrame);
        RunPaced(ResourceManager::Load(source.record, resource), runFrame);
    }
    std::ranges::sort(frames);
    fmt::print("content.frame_share {:.3f}\n",
               frames[frames.size() * 99 / 100] / std::chrono::duration<double>(kFrame).count());
}

// Loads a hostile scenario, whose files `prepare` may change once they are on the device, and prints the peak of
// resident memory meanwhile. The budget must refuse part of it.
void MeasureRefusedPeak(std::string_view figure, cloud::ScenarioSource source,
                        const std::function<void(const fs::path& folder)>& prepare = {}) {
    ContentWorld device;
    const JsonResource resource = device.cloud.Publish(source);
    source = {.record = source.record};
    ORVALE_ASSERT(device.SignIn() && device.Download(source.record));
    if (prepare) prepare(*ScenarioFolder(source.record));

    // Counts the peak from here.
    std::ofstream("/proc/self/clear_refs") << "5";
    ResourceManager::Get().successDL = true;
    device.Finish(ResourceManager::Load(source.record, resource));
    ORVALE_ASSERT(!ResourceManager::Get().successDL);
    fmt::print("content.{} {:.0f}\n", figure, static_cast<double>(PeakResidentMemoryBytes().value()) / kMebibyte);
}

// 24 of the largest pictures allowed, which compress to almost nothing, half of them sprites and half sphere textures.
cloud::ScenarioSource HugePictures(const Bytes& picture, std::string_view extension) {
    constexpr int kPictures = 24;
    cloud::ScenarioSource source = SmallScenario("hostile");
    source.sprites.clear();
    source.textures.clear();
    for (int number = 0; number < kPictures; ++number) {
        auto& kind = number % 2 == 0 ? source.sprites : source.textures;
        kind.push_back({fmt::format("p{:02}{}", number, extension), picture});
    }
    return source;
}

void MeasureRefusal() {
    MeasureRefusedPeak("refused_peak_mib",
                       HugePictures(*EncodePng(Bitmap::Blank(16384, 8192, PixelFormat::R8)), ".png"));
}

// Progressive JPEGs keep every coefficient while they are decoded. The third picture is padded to 1000 MiB.
void MeasureProgressive() {
    MeasureRefusedPeak("progressive_peak_mib", HugePictures(ProgressiveJpeg(16384, 8192), ".jpg"),
                       [](const fs::path& folder) { fs::resize_file(folder / "[sprite]/p02.jpg", 1000 << 20); });
}

// 16 sounds of 45 minutes of silence, each close to the limit of one clip.
void MeasureSounds() {
    constexpr int kSounds = 16;
    const TemporaryFolder folder;
    WriteSilentOgg(folder / "silence.ogg", 45 * 60);
    const Bytes silence = *ReadFile(folder / "silence.ogg");
    cloud::ScenarioSource source = SmallScenario("sounds");
    source.sounds.clear();
    for (int number = 0; number < kSounds; ++number)
        source.sounds.push_back({fmt::format("s{:02}.ogg", number), silence});
    MeasureRefusedPeak("sounds_peak_mib", std::move(source));
}

// The highest resident memory of a process so far, in mebibytes.
double PeakMib(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    }
    ORVALE_ASSERT(false);
    return 0;
}

// orvale-drive, a program of its own beside the stand-in here, which signs in and then runs the steps.
std::unique_ptr<DrivenDevice> SignedIn(CloudFixture& cloud, const TemporaryFolder& folder, const std::string& steps) {
    cloud.SetUpDevice(folder / "config.toml", {});
    auto device = std::make_unique<DrivenDevice>(folder / "config.toml", 1);
    ORVALE_ASSERT(static_cast<bool>(device->Do("wait-text パスワード")));
    const testing::AssertionResult done =
        device->Do(fmt::format("type userId {}\ntype password {}\ntype deviceId headset-1\nclick signinButton\n{}",
                               CloudFixture::kUser, CloudFixture::kPassword, steps));
    if (!done) fmt::print(stderr, "{}\n", done.message());
    ORVALE_ASSERT(static_cast<bool>(done));
    return device;
}

double PeakOfSignin(CloudFixture& cloud, const std::string& steps) {
    const TemporaryFolder folder;
    return PeakMib(SignedIn(cloud, folder, steps)->Id());
}

void PrintFigure(std::string_view name, double value) {
    fmt::print("{} {:.0f}\n", name, value);
    std::fflush(stdout);
}

std::string ListOfEmptyRecords(std::size_t bytes) {
    std::string list = R"({"scenarios":[{})";
    while (list.size() + 4 < bytes) list += ",{}";
    return list + "]}";
}

// Hostile replies, each of which the program refuses or reads within its bounds: a catalogue of 32 MiB of empty
// records, one whose scenario's name is 100 MiB long, and a marker list of 200 MiB of commas for the scenario chosen.
void MeasureReplies() {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const std::string listKey = fmt::format("ScenarioList/{}.json", CloudFixture::kUser);
    const std::string signedIn = "wait-text 自習モードです： 300";
    {
        CloudFixture cloud;
        cloud.PutObject(listKey, ListOfEmptyRecords(32 * kMiB));
        PrintFigure("content.records_peak_mib", PeakOfSignin(cloud, signedIn));
    }
    {
        CloudFixture cloud;
        cloud.PutObject(listKey, R"({"scenarios":[{"id":"long","name":")" + std::string(100 * kMiB, 'a') + R"("}]})");
        PrintFigure("content.long_name_peak_mib", PeakOfSignin(cloud, signedIn));
    }
    {
        CloudFixture cloud;
        cloud::ScenarioSource source = SmallScenario("marked");
        source.record.name = "印のある研修";
        cloud.Publish(source);
        cloud.Inject({.route = "MarkerRead", .status = 200, .body = std::string(200 * kMiB, ',')});
        const TemporaryFolder folder;
        const auto device =
            SignedIn(cloud, folder,
                     fmt::format("{}\nwait-text <いいえ> 30\nclick <いいえ>\nclick {}", signedIn, source.record.name));
        // The first read is the hostile one; the second, for the default user, comes once it has been dealt with.
        const auto reads = [&] {
            return std::ranges::count(cloud.Requests(), std::string("MarkerRead"), &cloud::Received::route);
        };
        for (int tenth = 0; reads() < 2 && tenth < 600; ++tenth)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ORVALE_ASSERT(reads() >= 2);
        PrintFigure("content.markers_peak_mib", PeakMib(device->Id()));
    }
}

}  // namespace
}  // namespace orvale

// `content_bench refusal`, `progressive`, `sounds` or `replies` measures that alone.
int main(int argc, char** argv) {
    const std::string_view only = argc < 2 ? "" : argv[1];
    if (only.empty()) {
        orvale::MeasureMovie();
        orvale::MeasureFrames();
    }
    if (only.empty() || only == "refusal") orvale::MeasureRefusal();
    if (only.empty() || only == "progressive") orvale::MeasureProgressive();
    if (only.empty() || only == "sounds") orvale::MeasureSounds();
    if (only.empty() || only == "replies") orvale::MeasureReplies();
}

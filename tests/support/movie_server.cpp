#include "tests/support/movie_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <condition_variable>
#include <fstream>

#include "runtime/core/strings.h"

namespace orvale {
namespace clips {
namespace {

constexpr int kFrameMilliseconds = 40;
constexpr int kBlack = 16;
constexpr int kLumaPerFrame = 2;
constexpr int kNeutral = 128;
constexpr int kChromaPerCamera = 40;

std::string OutputOptions(const std::filesystem::path& file, Container container) {
    if (container == Container::Mp4) return "-f mp4 -movflags faststart";
    const std::string stem = (file.parent_path() / file.stem()).string();
    const std::string hls = "-f hls -hls_time 1 -hls_playlist_type vod";
    if (container == Container::HlsTs) return fmt::format("{} -hls_segment_filename '{}%d.ts'", hls, stem);
    return fmt::format("{} -hls_segment_type fmp4 -hls_fmp4_init_filename '{}.mp4' -hls_segment_filename '{}%d.m4s'",
                       hls, file.stem().string(), stem);
}

// The value at the top left of a plane, in steps above `base`.
int StepsShown(const Texture& texture, int plane, int base, int step) {
    const auto* frame = std::get_if<std::shared_ptr<const VideoFrame>>(&texture.GetContent());
    return frame ? ((*frame)->planes[plane].data[0] - base + step / 2) / step : -1;
}

}  // namespace

void RunFfmpeg(const std::string& arguments) {
    const std::string command = "ffmpeg -nostdin -loglevel error -y " + arguments;
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

void Make(const std::filesystem::path& file, Container container, double seconds, int camera) {
    std::filesystem::create_directories(file.parent_path());
    RunFfmpeg(fmt::format(
        "-f lavfi -i 'nullsrc=s=64x32:r=25,format=yuv420p,geq=lum={}+{}*N:cb={}:cr={}' "
        "-f lavfi -i anullsrc=r=48000:cl=mono -t {} -c:v libx264 -qp 1 -g 25 -sc_threshold 0 -c:a aac {} '{}'",
        kBlack, kLumaPerFrame, kNeutral + kChromaPerCamera * camera, kNeutral, seconds, OutputOptions(file, container),
        file.string()));
}

void MakeTwoCameras(const std::filesystem::path& master, double seconds) {
    for (const int camera : {0, 1}) {
        Make(master.parent_path() / fmt::format("cam{}.m3u8", camera), Container::HlsTs, seconds, camera);
    }
    std::ofstream(master) << "#EXTM3U\n"
                             "#EXT-X-STREAM-INF:BANDWIDTH=1000\ncam0.m3u8\n"
                             "#EXT-X-STREAM-INF:BANDWIDTH=1000\ncam1.m3u8\n";
}

int TimeShown(const Texture& texture) {
    return std::max(-1, StepsShown(texture, 0, kBlack, kLumaPerFrame) * kFrameMilliseconds);
}

int CameraShown(const Texture& texture) {
    return StepsShown(texture, 1, kNeutral, kChromaPerCamera);
}

}  // namespace clips

struct MovieServer::Service {
    void Answer(const std::filesystem::path& root, const httplib::Request& request, httplib::Response& response) {
        const std::string path = request.path.substr(1);
        std::unique_lock lock(mutex);
        asked.push_back(path);
        if (path == stalled) stopping.wait(lock, [this] { return stopped; });

        std::ifstream file(root / path, std::ios::binary);
        if (!file) {
            response.status = 404;
            return;
        }
        const std::string body(std::istreambuf_iterator<char>(file), {});
        const std::size_t available = path == cut ? body.size() / 2 : body.size();
        response.set_content_provider(body.size(), "application/octet-stream",
                                      [body, available](std::size_t offset, std::size_t length, auto& sink) {
                                          return offset < available &&
                                                 sink.write(&body[offset], std::min(length, available - offset));
                                      });
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::string stalled = "none";
    std::string cut = "none";
    std::vector<std::string> asked;
};

MovieServer::MovieServer() : service(std::make_unique<Service>()) {
    service->server.Get(
        ".*", [this](const auto& request, auto& response) { service->Answer(folder.Path(), request, response); });
    // An idle connection holds up the server's end for this many seconds.
    service->server.set_keep_alive_timeout(1);
    service->port = service->server.bind_to_any_port("127.0.0.1");
    service->thread = std::thread([this] { service->server.listen_after_bind(); });
    while (!service->server.is_running()) std::this_thread::yield();
}

MovieServer::~MovieServer() {
    {
        const std::scoped_lock lock(service->mutex);
        service->stopped = true;
    }
    service->stopping.notify_all();
    service->server.stop();
    service->thread.join();
}

std::string MovieServer::Url(const std::string& path) const {
    return fmt::format("http://127.0.0.1:{}{}{}", service->port, path.empty() ? "" : "/", path);
}

void MovieServer::Stall(const std::string& path) {
    const std::scoped_lock lock(service->mutex);
    service->stalled = path;
}

void MovieServer::Cut(const std::string& path) {
    const std::scoped_lock lock(service->mutex);
    service->cut = path;
}

bool MovieServer::WasAskedFor(const std::string& piece) const {
    const std::scoped_lock lock(service->mutex);
    return std::ranges::any_of(service->asked, [&](const std::string& path) { return Contains(path, piece); });
}

}  // namespace orvale

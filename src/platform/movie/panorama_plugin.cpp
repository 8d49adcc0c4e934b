/*
 * Fetches a playlist, reads the cameras from it and plays one at a time through a MoviePlayer,
 * giving out its pictures with a timestamp of its own. The order is initEngine, checkOpened until
 * it answers, start, then checkNextFrame and draw once a frame, and at last exit. The output
 * texture marks the time between start and exit: without it the player is held and no frame is
 * reported. A failure of the playlist or the player is kept, and ends both frames and camera
 * changes.
 */
#include "platform/movie/panorama_plugin.h"

#include <algorithm>
#include <fstream>

#include "platform/movie/camera_playlist.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

constexpr std::size_t kPlaylistLimit = std::size_t{8} << 20;
constexpr std::int64_t kLargestBufferSize = 20;

}  // namespace

PanoramaPlugin::PanoramaPlugin(const MovieHost& host, HttpClient& client)
    : queue(host.Queue()), http(client), player(host), stallLimit(host.stallLimit) {
    player.failed.Subscribe([this](const Error& error) { OnFailure(error); });
}

void PanoramaPlugin::initEngine(std::string streamUrl, Options chosen) {
    url = std::move(streamUrl);
    options = std::move(chosen);
    // A size of 0 becomes 1 second and 60 becomes 20. The player reads this when it opens, so it
    // is set before the playlist is asked for.
    player.reserve = std::chrono::seconds(std::clamp<std::int64_t>(options.bufferSize, 1, kLargestBufferSize));
    Write(PANO_LOG_LEVEL::LOG_INFO, fmt::format("opening {}", UrlForLog(url)));
    playlistRequest = http.Get(url, {.timeout = stallLimit, .bodyLimit = kPlaylistLimit});
}

std::optional<Result<PanoramaPlugin::Content>> PanoramaPlugin::checkOpened() {
    if (playlistRequest && playlistRequest->Done()) {
        const Result<> opening = OpenCameras(playlistRequest->Value());
        // Dropped only after OpenCameras has read the response, and dropped so that later calls do
        // not open the cameras again.
        playlistRequest.reset();
        if (!opening) OnFailure(opening.Failure());
    }
    if (failure) return *failure;
    if (player.GetState() != MoviePlayer::State::Open) return std::nullopt;
    length = player.Info().length;
    return Content{player.Info(), static_cast<int>(cameras.size())};
}

Result<> PanoramaPlugin::OpenCameras(const HttpResponse& playlist) {
    if (!playlist.Succeeded()) return Error{playlist.error};
    auto found = ReadCameras(playlist.body, url);
    if (!found) return found.Failure();
    cameras = *std::move(found);
    return player.Open(cameras.front());
}

void PanoramaPlugin::start(TexturePtr target, MovieTime startTime) {
    // Must come first: seek does nothing without an output, and ApplyPause would hold the player.
    output = std::move(target);
    if (startTime > MovieTime::zero()) seek(startTime);
    ApplyPause();
}

bool PanoramaPlugin::checkNextFrame() {
    // During a seek the position is already the target while the texture still has the old
    // picture, so the two would not match.
    if (!output || failure || player.Seeking()) return false;
    if (Advance()) return true;
    // A frame after the last one, so that whoever watches the timestamp has seen the length.
    if (player.GetState() == MoviePlayer::State::Finished && timestamp == length && !std::exchange(endSent, true)) {
        Send({MESSAGE_AUDIO_EOS});
        Send({MESSAGE_VIDEO_EOS});
    }
    return false;
}

// After a slow frame the timestamp catches up with the picture in steps, so that no moment of the stream is passed
// over.
bool PanoramaPlugin::Advance() {
    const bool finished = player.GetState() == MoviePlayer::State::Finished;
    // Another camera may run slightly longer or shorter than the first; either way the timestamp
    // ends exactly on `length`, which checkNextFrame waits for.
    const MovieTime reached = finished ? length : std::min(player.Position(), length);
    const std::uint64_t picture = player.texture->Revision();
    if (std::exchange(jumping, false)) {
        // The one place where the timestamp may go back, leap ahead or move while paused.
        timestamp = reached;
    } else if (paused.none() && reached > timestamp) {
        // With the timestamp at 1000 ms and the picture at 1250 ms, three calls give 1100, 1200
        // and 1250.
        timestamp = std::min(reached, timestamp + kLargestStep);
    } else if (picture == reportedPicture) {
        // Neither the time nor the picture is new. A new picture alone is still reported, under an
        // unchanged timestamp.
        return false;
    }
    reportedPicture = picture;
    return true;
}

void PanoramaPlugin::draw() const {
    if (output) output->Set(player.texture->GetContent());
}

double PanoramaPlugin::effectiveFps() const {
    const MovieStatistics& frames = player.Statistics();
    const std::int64_t due = frames.shownFrames + frames.droppedFrames;
    // At 30 frames a second, 90 shown and 10 dropped give 27.
    return due == 0 ? 0 : player.Info().frameRate * static_cast<double>(frames.shownFrames) / static_cast<double>(due);
}

Result<> PanoramaPlugin::camChange(std::int64_t id) {
    if (!output || failure) return Fail("no stream is playing");
    if (id < 0 || id >= std::ssize(cameras)) return Fail("the stream has no camera {}", id);
    if (id == camera) return {};
    // Set before opening, so that an error message names the new camera.
    camera = static_cast<int>(id);
    Write(PANO_LOG_LEVEL::LOG_INFO, fmt::format("changing to camera {}", id));
    // After a seek that no frame has reported yet, the timestamp is still the old one, so the
    // player's position, the target, is taken. Open leaves the player paused, hence ApplyPause
    // below.
    Result<> opening = player.Open(cameras[camera], jumping ? player.Position() : timestamp);
    ApplyPause();
    return opening;
}

void PanoramaPlugin::pause(Stage stage) {
    const bool wasPlaying = paused.none();
    paused.flip(static_cast<std::size_t>(stage));
    ApplyPause();
    // The stream rests where it was said to be, not where the picture had run ahead to.
    if (wasPlaying && !jumping && player.Position() - timestamp > kLargestStep) player.Seek(timestamp);
}

void PanoramaPlugin::ApplyPause() {
    if (output && paused.none()) {
        player.Play();
    } else {
        player.Pause();
    }
}

void PanoramaPlugin::seek(MovieTime time) {
    if (!output) return;
    player.Seek(time);
    jumping = true;
    // Lets the end messages be sent again when the stream next reaches its end.
    endSent = false;
}

void PanoramaPlugin::exit() {
    if (playlistRequest) playlistRequest->Cancel();
    playlistRequest.reset();
    player.Close();
    output.reset();
    // Messages still waiting in the queue then find no subscriber.
    messages.Clear();
}

void PanoramaPlugin::OnFailure(const Error& error) {
    failure = error;
    Write(PANO_LOG_LEVEL::LOG_ERROR, error.message);
    // Before the start it is checkOpened that tells.
    if (output) Send({MESSAGE_ERROR, -1, camera});
}

void PanoramaPlugin::Send(Message message) {
    // Posted, so that a handler does not run in the middle of checkNextFrame or OnFailure; the
    // plug-in may be gone by then, hence the test.
    queue.Post([plugin = Ref(this), message] {
        if (plugin) plugin->messages.Raise(message);
    });
}

void PanoramaPlugin::Write(PANO_LOG_LEVEL level, std::string_view line) const {
    // Graver levels have lower numbers: LOG_WARNING lets errors through and drops LOG_INFO, and
    // LOG_NONE drops every line written here.
    if (level > options.logLevel) return;
    if (!options.logFile.empty()) {
        std::ofstream(options.logFile, std::ios::app) << line << '\n';
    } else if (level <= PANO_LOG_LEVEL::LOG_WARNING) {
        Log::Error("Panorama stream: {}", line);
    } else {
        Log::Info("Panorama stream: {}", line);
    }
}

}  // namespace orvale

#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/http_client.h"
#include "platform/movie/movie_player.h"

namespace orvale {

enum class PANO_LOG_LEVEL {
    LOG_NONE = -1,
    LOG_EMERG,
    LOG_ALERT,
    LOG_CRITICAL,
    LOG_ERROR,
    LOG_WARNING,
    LOG_NOTICE,
    LOG_INFO,
    LOG_DEBUG,
};

// Plays a 360-degree stream with one or more cameras: ordinary HLS of whole equirectangular frames, of which only the
// active camera is fetched. Nothing waits for the network. Main loop only.
//
// What it reports can be steered by: outside seeks the timestamp never steps by more than kLargestStep, a seek delivers
// one frame even while paused, and the last frame reports the length.
class PanoramaPlugin : public Object {
public:
    static constexpr MovieTime kLargestStep{100};

    enum MessageCode {
        MESSAGE_DEBUG = 0,
        MESSAGE_POSITION = 1,
        MESSAGE_VIEW = 2,
        MESSAGE_VIDEO_EOS = 3,
        MESSAGE_AUDIO_EOS = 4,
        MESSAGE_SINGLETAP = 5,
        MESSAGE_FPS = 6,
        MESSAGE_ERROR = 9999,
    };

    // An error carries -1 and the number of the camera that failed.
    struct Message {
        int what = MESSAGE_DEBUG;
        int arg1 = 0;
        int arg2 = 0;
    };

    struct Options {
        // The plug-in's lines are appended to this file; without one they go to the debug log.
        std::filesystem::path logFile;
        PANO_LOG_LEVEL logLevel = PANO_LOG_LEVEL::LOG_WARNING;
        // Seconds of the stream that must be at hand before it plays.
        std::int64_t bufferSize = 1;
    };

    struct Content {
        MovieInfo movie;
        int cameras = 0;
    };

    // Each has a pause switch of its own, and the stream plays while all are off.
    enum class Stage { Controller, VideoRenderer, AudioRenderer };

    // Where the viewer looks, in radians.
    struct View {
        float phi = 0;
        float theta = 0;
        float width = 0;
        float height = 0;
    };

    // `client` must outlive the call of initEngine.
    PanoramaPlugin(const MovieHost& host, HttpClient& client);
    ~PanoramaPlugin() override { exit(); }

    // Begins to open the stream, on camera 0. Ask checkOpened once a frame until it answers.
    void initEngine(std::string streamUrl, Options chosen);
    std::optional<Result<Content>> checkOpened();
    // The whole sphere is drawn into `target`.
    void start(TexturePtr target, MovieTime startTime);

    // Once a frame. When it answers true, the timestamp and the frame rate describe the frame that draw then shows.
    bool checkNextFrame();
    void draw() const;
    MovieTime currentTimestamp() const { return timestamp; }
    double effectiveFps() const;

    // The whole sphere is always at hand and the sound is not spatial, so these two change nothing that is fetched.
    void viewChange(View value) { view = value; }
    void updateHead(glm::quat rotation) { head = rotation; }
    const View& lastView() const { return view; }
    const glm::quat& lastHead() const { return head; }

    int activeCamera() const { return camera; }
    // Keeps the position and the pause state.
    Result<> camChange(std::int64_t id);
    // Toggles.
    void pause(Stage stage);
    bool isPause() const { return paused[static_cast<std::size_t>(Stage::Controller)]; }
    void seek(MovieTime time);
    void exit();

    // Raised from the main queue. At the end of the stream the audio end comes before the video end.
    Event<Message> messages;

private:
    Result<> OpenCameras(const HttpResponse& playlist);
    void ApplyPause();
    bool Advance();
    void OnFailure(const Error& error);
    void Send(Message message);
    void Write(PANO_LOG_LEVEL level, std::string_view line) const;

    MainQueue queue;
    HttpClient& http;
    MoviePlayer player;
    std::chrono::milliseconds stallLimit;
    Options options;
    std::string url;
    std::optional<Request<HttpResponse>> playlistRequest;
    std::optional<Error> failure;
    std::vector<MovieSource> cameras;
    int camera = 0;
    // Of the first camera; the others may differ by a frame or so.
    MovieTime length{0};

    TexturePtr output;
    std::bitset<3> paused;
    MovieTime timestamp{0};
    std::uint64_t reportedPicture = 0;
    // The next frame follows a seek, and may be any distance away.
    bool jumping = false;
    bool endSent = false;
    View view;
    glm::quat head{1, 0, 0, 0};
};

}  // namespace orvale

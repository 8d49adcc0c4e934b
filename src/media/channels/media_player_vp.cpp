/*
 * Plays a movie's MP4 address on the base class's player and shows it on a display added to the
 * same node. Play clears the old state, finds the record and opens the address, after which the
 * player's events set `complete` and `errored`. The channel also offers itself to the progress
 * tracker, and its destruction can send a playback report.
 */
#include "media/channels/media_player_vp.h"

#include "content/resources/resource_manager.h"
#include "media/movie_locations.h"
#include "media/neighbours.h"
#include "media/tracking/video_content_manager.h"
#include "platform/http/url.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {

void MediaPlayerVP::OnCreate() {
    display = &GetNode().Add<video>(player);
    player.reachedEnd.Subscribe([this] { LoopPointReached(); });
    player.failed.Subscribe([this](const Error& error) { ErrorReceived(error); });
    player.seeked.Subscribe([this] { SeekCompleted(); });
}

void MediaPlayerVP::OnDestroy() {
    MediaPlayerComponent::OnDestroy();
    Log::Info("MediaPlayerVR : OnDestroy : before if mediaPlayerVP != null");
    VideoContentManager* tracker = VideoContentManager::Instance();
    // No report is sent when the tracker is gone or holds no channel of this kind.
    if (!tracker || !tracker->mediaPlayerVP) return;
    Log::Info("MediaPlayerVR : OnDestroy");
    tracker->playEndFlag = false;
    neighbours::SendPlaybackReport("end");
}

void MediaPlayerVP::Play(const std::string& videoId) {
    Log::Info("MediaPlayerVR : Play : {}", videoId);
    errored = false;
    complete = false;
    // Empties VideoId, so an id without a playable record leaves it empty.
    Stop();
    const auto record = FindPlayable(videoId);
    if (!record) return;
    VideoId = videoId;

    if (PlaysDownloadedMovies()) {
        // VideoId is already set here, so the refusal shows as an error of this movie.
        ErrorReceived(Fail("this channel cannot play downloaded movies"));
    } else {
        PlayFromServer(*record);
    }
    VideoContentManager* tracker = VideoContentManager::Instance();
    // A channel that the tracker already holds is kept. This step also runs when opening has
    // failed.
    if (tracker && !tracker->mediaPlayerVP) tracker->SetVideoPlayer(*this);
}

// Only the MP4 address is opened; the stream address is just logged.
void MediaPlayerVP::PlayFromServer(const Data::Video& record) {
    const MovieLocations locations = MovieLocations::Current();
    const std::string stream = UrlForLog(locations.StreamAddress(record));
    const std::string movie = locations.Mp4Address(record);
    Log::Info("確認：{}", stream);
    CallPlay(movie);
    Log::Info("moviePath : {}", UrlForLog(movie));
    Log::Info("path : {}", stream);
}

void MediaPlayerVP::CallPlay(const std::string& url) {
    // On failure the display is not started and soundFlg stays as it was.
    if (const Result<> opening = player.Open(MovieSource::Stream(url)); !opening)
        return ErrorReceived(opening.Failure());
    display->playVideo();
    ResourceManager::Get().soundFlg = true;
}

void MediaPlayerVP::Stop() {
    MovieChannel::Stop();
    VideoId.clear();
}

void MediaPlayerVP::LoopPointReached() {
    Log::Info("LoopPointReached : ");
    // Stays true until the next Play, which is the one place that resets it.
    complete = true;
    if (Loop()) player.Close();
}

void MediaPlayerVP::ErrorReceived(const Error& error) {
    Log::Error("ErrorReceived : {}", error.message);
    errored = true;
}

// Logs position and length in seconds and then in frames: 12.5 seconds at 30 frames per second is
// frame 375.
void MediaPlayerVP::SeekCompleted() const {
    const double time = std::chrono::duration<double>(player.Position()).count();
    const double length = std::chrono::duration<double>(player.Info().length).count();
    const double frameRate = player.Info().frameRate;
    Log::Info("MediaPlayerVP : SeekCompleted : {} / {} / {:.0f} / {:.0f}", time, length, time * frameRate,
              length * frameRate);
}

}  // namespace orvale::inline BV::inline Tessaryn

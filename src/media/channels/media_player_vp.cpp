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
    VideoContentManager* tracker = VideoContentManager::Instance();
    if (!tracker || !tracker->mediaPlayerVP) return;
    tracker->playEndFlag = false;
    neighbours::SendPlaybackReport("end");
}

void MediaPlayerVP::Play(const std::string& videoId) {
    Log::Info("MediaPlayerVR : Play : {}", videoId);
    errored = false;
    complete = false;
    Stop();
    const auto record = FindPlayable(videoId);
    if (!record) return;
    VideoId = videoId;

    if (PlaysDownloadedMovies()) {
        ErrorReceived(Fail("this channel cannot play downloaded movies"));
    } else {
        CallPlay(MovieLocations::Current().Mp4Address(*record));
    }
    VideoContentManager* tracker = VideoContentManager::Instance();
    if (tracker && !tracker->mediaPlayerVP) tracker->SetVideoPlayer(*this);
}

void MediaPlayerVP::CallPlay(const std::string& url) {
    Log::Info("moviePath : {}", UrlForLog(url));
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
    complete = true;
    if (Loop()) player.Close();
}

void MediaPlayerVP::ErrorReceived(const Error& error) {
    Log::Error("ErrorReceived : {}", error.message);
    errored = true;
}

void MediaPlayerVP::SeekCompleted() const {
    Log::Info("MediaPlayerVP : SeekCompleted : {} / {} ms", player.Position().count(), player.Info().length.count());
}

}  // namespace orvale::inline BV::inline Tessaryn

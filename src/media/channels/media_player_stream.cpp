#include "media/channels/media_player_stream.h"

#include "media/movie_locations.h"
#include "media/video.h"
#include "platform/http/url.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {

void MediaPlayerStream::OnCreate() {
    player.opened.Subscribe([this] { Log::Debug("duration : {} ms", player.Info().length.count()); });
    player.started.Subscribe([this] { begun = true; });
    player.reachedEnd.Subscribe([this] {
        if (Complete()) OnComplete();
    });
    player.failed.Subscribe([this](const Error& error) {
        Log::Error("The movie {} failed: {}", VideoId, error.message);
        OnFailure();
    });
}

void MediaPlayerStream::Play(const std::string& videoId) {
    Reset();
    const auto record = FindPlayable(videoId);
    if (!record) return;
    VideoId = videoId;

    const MovieLocations locations = MovieLocations::Current();
    if (const auto file = locations.DownloadedFile(*record)) {
        Log::Info("ダウンロード済み動画の再生");
        Open(MovieSource::File(*file), file->string());
    } else {
        const std::string url = locations.StreamAddress(*record);
        Open(MovieSource::Stream(url), UrlForLog(url));
    }
}

void MediaPlayerStream::TestPlay(const std::string& videoId) {
    Reset();
    const std::string url = Video::Instance().GetVideo(videoId).path2D;
    if (url.empty()) return Log::Error("media player path is not exist:");
    VideoId = videoId;
    Open(MovieSource::Stream(url), UrlForLog(url));
}

void MediaPlayerStream::CallPlay(const std::string& url) {
    Log::Info("CallPlay : {}", UrlForLog(url));
    Reset();
    Open(MovieSource::Stream(url), UrlForLog(url));
}

void MediaPlayerStream::Resume() {
    if (Paused()) player.Play();
}

void MediaPlayerStream::Pause() {
    if (begun) player.Pause();
}

void MediaPlayerStream::Stop() {
    begun = false;
    MovieChannel::Stop();
}

void MediaPlayerStream::Reset() {
    errored = false;
    begun = false;
    player.Close();
}

void MediaPlayerStream::Open(const MovieSource& source, std::string_view address) {
    Log::Info("path : {}", address);
    if (player.Open(source)) return player.Play();
    Log::Error("media player open video from file is false:{}", address);
    OnFailure();
}

void MediaPlayerStream::OnFailure() {
    errored = true;
    OnComplete();
}

}  // namespace orvale::inline BV::inline Tessaryn

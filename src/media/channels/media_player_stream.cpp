/*
 * Plays a movie from its downloaded file if there is one, and otherwise from its stream. Each way
 * of playing calls Reset and then Open, and the player's events report what follows: a start sets
 * `begun`, while an end or a failure leads to OnComplete and so to the plot flags.
 */
#include "media/channels/media_player_stream.h"

#include "media/movie_locations.h"
#include "media/video.h"
#include "platform/http/url.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {

void MediaPlayerStream::OnCreate() {
    player.started.Subscribe([this] { begun = true; });
    player.reachedEnd.Subscribe([this] {
        // An end counts only when it leaves the player in the Finished state.
        if (Complete()) OnComplete();
    });
    player.failed.Subscribe([this](const Error& error) {
        Log::Error("The movie {} failed: {}", VideoId, error.message);
        OnFailure();
    });
}

// An open movie has one seekable range: the whole of it.
void MediaPlayerStream::OnStep() {
    if (player.GetState() != MoviePlayer::State::Open) return;
    Log::Debug("range : 1");
    Log::Debug("startTime : 0");
    Log::Debug("duration : {}", std::chrono::duration<double>(player.Info().length).count());
}

void MediaPlayerStream::Play(const std::string& videoId) {
    // Comes before the lookup, so an id without a record still closes the current movie and clears
    // its error.
    Reset();
    const auto record = FindPlayable(videoId);
    if (!record) return;
    // Set before Open, because the failure handler logs it.
    VideoId = videoId;

    const MovieLocations locations = MovieLocations::Current();
    if (PlaysDownloadedMovies()) Log::Info("ダウンロード済み動画の再生");
    // There is a file only when the scenario plays downloaded movies and the file exists; in all
    // other cases the movie is streamed.
    if (const auto file = locations.DownloadedFile(*record)) {
        Open(MovieSource::File(*file), file->string());
    } else {
        const std::string url = locations.StreamAddress(*record);
        Open(MovieSource::Stream(url), UrlForLog(url));
    }
}

void MediaPlayerStream::TestPlay(const std::string& videoId) {
    Reset();
    const Data::Video record = Video::Instance().GetVideo(videoId);
    if (record.path2D.empty()) return Log::Error("media player path is not exist:");
    VideoId = videoId;
    // Here path2D is itself the address, and is used without a quality suffix.
    if (record.url_2d == DownloadURL::Other) return Open(MovieSource::Stream(record.path2D), UrlForLog(record.path2D));
    const std::filesystem::path playlist = MovieLocations::PackagedPlaylist(record);
    Open(MovieSource::File(playlist), playlist.string());
}

// VideoId keeps its old value, since the address has no id.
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

// Unlike Stop, it clears `errored` and does not empty the texture.
void MediaPlayerStream::Reset() {
    errored = false;
    begun = false;
    player.Close();
}

// `address` is only for the log; the player gets `source`.
void MediaPlayerStream::Open(const MovieSource& source, std::string_view address) {
    Log::Info("path : {}", address);
    if (player.Open(source)) return player.Play();
    // Covers an opening refused at once. A later failure arrives through the player's `failed`
    // event.
    Log::Error("media player open video from file is false:{}", address);
    OnFailure();
}

void MediaPlayerStream::OnFailure() {
    errored = true;
    OnComplete();
}

}  // namespace orvale::inline BV::inline Tessaryn

#pragma once

#include "media/channels/movie_channel.h"

namespace orvale::inline BV::inline Tessaryn {

// The ordinary channel: plays a movie's HLS stream, or its downloaded file. It alone sets completion flags, and does so
// also when a movie fails, so that the plot goes on.
class MediaPlayerStream final : public MovieChannel {
public:
    bool Complete() const override { return player.GetState() == MoviePlayer::State::Finished; }

    // An id that the table lacks leaves VideoId as it was.
    void Play(const std::string& videoId) override;
    void TestPlay(const std::string& videoId) override;
    // Plays an address that is in no table.
    void CallPlay(const std::string& url);
    void Resume() override;
    // Ignored until playback has started.
    void Pause() override;
    // VideoId and Errored stay.
    void Stop() override;

    MoviePlayer& MediaPlayer() { return player; }

private:
    void OnCreate() override;
    void OnStep() override;
    void Reset();
    void Open(const MovieSource& source, std::string_view address);
    void OnFailure();
};

}  // namespace orvale::inline BV::inline Tessaryn

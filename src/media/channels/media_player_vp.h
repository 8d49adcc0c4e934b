#pragma once

#include "media/channels/movie_channel.h"
#include "media/screens/video_display.h"

namespace orvale::inline BV::inline Tessaryn {

// The channel that plays a movie's MP4 file from its server, and that the progress tracker can steer. It cannot play a
// scenario's downloaded movies, and sets no completion flags. Playback does not set Begin.
class MediaPlayerVP final : public MovieChannel {
public:
    // At the first end, whether or not the channel loops.
    bool Complete() const override { return complete; }

    void Play(const std::string& videoId) override;
    // Plays an address that is in no table.
    void CallPlay(const std::string& url);
    void Resume() override { player.Play(); }
    void Pause() override { player.Pause(); }
    // Empties VideoId.
    void Stop() override;

    MoviePlayer& VideoPlayer() { return player; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void PlayFromServer(const Data::Video& record);
    void LoopPointReached();
    void ErrorReceived(const Error& error);
    void SeekCompleted() const;

    video* display = nullptr;
    bool complete = false;
};

}  // namespace orvale::inline BV::inline Tessaryn

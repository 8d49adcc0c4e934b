#pragma once

#include "platform/movie/movie_player.h"
#include "runtime/scene/routine.h"
#include "runtime/ui/image.h"

namespace orvale::inline BV::inline Tessaryn {

// Starts the movie that a player has been given, with or without sound, and shows it on an image if there is one. The
// player must outlive it; the image goes with it.
class video final : public Component {
public:
    explicit video(MoviePlayer& player, RawImage* target = nullptr) : videoPlayer(player), image(target) {}

    // The first movie of a run is silent.
    void playVideo();
    void playVideoFromJS();
    void playVideoWithoutSound();

private:
    void OnDestroy() override;
    void StartPlayer();
    // The texture takes the size of its pictures by itself; this only waits for that.
    Routine ChangeVideoSize();

    MoviePlayer& videoPlayer;
    Ref<RawImage> image;
    Routine sizing;
};

}  // namespace orvale::inline BV::inline Tessaryn

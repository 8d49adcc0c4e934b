#pragma once

#include "media/panorama/panorama_player.h"
#include "platform/movie/movie_player.h"
#include "runtime/ui/controls.h"

namespace orvale {

// Shows a player's position and length in milliseconds, and seeks it. The movie is held during a drag.
class MovieSlider final : public Component {
public:
    MovieSlider(Slider& slider, Text& lengthText, Text& positionText)
        : play_slider(slider), contentLength(lengthText), current(positionText) {}

    void SliderDragBegin();
    void SliderDragEnd();

    // With both set, the panorama player is served.
    Ref<PanoramaPlayer> panoramaPlayer;
    Ref<MoviePlayer> streamPlayer;

private:
    void OnStep() override;
    MovieTime Length() const;
    MovieTime Position() const;

    Slider& play_slider;
    Text& contentLength;
    Text& current;
    bool slider_dragged = false;
};

}  // namespace orvale

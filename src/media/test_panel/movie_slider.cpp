/*
 * Ties one slider and two texts to whichever player is set. OnStep copies the player's state to
 * them; a drag stops that for the slider and the position, and its release seeks to the chosen
 * fraction of the length.
 */
#include "media/test_panel/movie_slider.h"

#include "runtime/core/numbers.h"

namespace orvale {

void MovieSlider::SliderDragBegin() {
    slider_dragged = true;
    if (panoramaPlayer) {
        panoramaPlayer->TogglePause();
    } else if (streamPlayer) {
        streamPlayer->Pause();
    }
}

void MovieSlider::SliderDragEnd() {
    slider_dragged = false;
    // A slider at 0.5 in a movie of 90000 ms gives 45000.
    const MovieTime target(TruncateToInt(play_slider.Value() * static_cast<double>(Length().count())));
    if (panoramaPlayer) {
        panoramaPlayer->TogglePause();
        panoramaPlayer->Seek(target.count());
    } else if (streamPlayer) {
        streamPlayer->Play();
        streamPlayer->Seek(target);
    }
}

void MovieSlider::OnStep() {
    if (!panoramaPlayer && !streamPlayer) {
        contentLength.SetText("");
        current.SetText("");
        return;
    }
    const auto length = Length().count();
    const auto position = Position().count();
    contentLength.SetText(fmt::to_string(length));
    // Past this point the slider would be pulled from under the user's finger.
    if (slider_dragged) return;
    play_slider.SetValueSilently(length > 0 ? static_cast<float>(position) / static_cast<float>(length) : 0);
    current.SetText(fmt::to_string(position));
}

MovieTime MovieSlider::Length() const {
    if (panoramaPlayer) return MovieTime(panoramaPlayer->ContentLength());
    return streamPlayer ? streamPlayer->Info().length : MovieTime::zero();
}

// One of the players must be set, as OnStep makes sure before it calls this; Length also copes
// with none.
MovieTime MovieSlider::Position() const {
    return panoramaPlayer ? MovieTime(panoramaPlayer->CurrentTime()) : streamPlayer->Position();
}

}  // namespace orvale

/*
 * Binds a channel's material to a screen and decides at each late step whether the screen is
 * drawn.
 */
#include "media/screens/video_module.h"

namespace orvale::inline BV::inline Tessaryn {

void VideoModule::SetMediaPlayer(MediaPlayerComponent* channel) {
    mediaPlayer = channel && Accepts(*channel) ? channel : nullptr;
    if (mediaPlayer) {
        screen.SetSharedMaterial(mediaPlayer->GetMaterial());
    } else {
        // Show must be set again after a later channel is accepted.
        Show = false;
        screen.SetEnabled(false);
        screen.SetSharedMaterial(nullptr);
    }
}

void VideoModule::Clear() {
    // Stopped first, because the next call drops the reference.
    if (mediaPlayer) mediaPlayer->Stop();
    SetMediaPlayer(nullptr);
}

void VideoModule::OnLateStep() {
    screen.SetEnabled(Show && mediaPlayer && (screen.Enabled() || mediaPlayer->Playing()));
}

}  // namespace orvale::inline BV::inline Tessaryn

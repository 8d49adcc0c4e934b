/*
 * Starts a given player muted or audible, as the resource manager's sound flag says, and puts its
 * texture on the image. Both ways of starting meet in StartPlayer.
 */
#include "media/screens/video_display.h"

#include "content/resources/resource_manager.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {

void video::playVideo() {
    ResourceManager::Get().soundFlg ? playVideoFromJS() : playVideoWithoutSound();
}

void video::playVideoFromJS() {
    Log::Info("Play from JS");
    videoPlayer.SetMuted(false);
    // The volume is set as well, since unmuting alone would keep an earlier level.
    videoPlayer.SetVolume(1);
    StartPlayer();
}

void video::playVideoWithoutSound() {
    Log::Info("Play without Sound");
    videoPlayer.SetMuted(true);
    StartPlayer();
}

void video::OnDestroy() {
    Log::Info("videoPlayer : Destroy");
    videoPlayer.Close();
    if (!image) return;
    Log::Info("image : Destroy");
    image->Destroy();
}

void video::StartPlayer() {
    if (image) image->texture = videoPlayer.texture;
    videoPlayer.Play();
    // A restart ends the earlier wait, so two do not run side by side.
    sizing.Stop();
    sizing = StartRoutine(ChangeVideoSize());
}

Routine video::ChangeVideoSize() {
    co_await Until([this] { return videoPlayer.Info().width > 0; });
    Log::Info("Play");
}

}  // namespace orvale::inline BV::inline Tessaryn

#include "media/channels/media_player_pano.h"

#include "media/movie_locations.h"
#include "media/video.h"

namespace orvale::inline BV::inline Tessaryn {

void MediaPlayerPano::OnCreate() {
    player = &GetNode().Add<PanoramaPlayer>();
    player->autoPlay = false;
    player->started.Subscribe(*this, [this] { OnStreamStarted(); });
    player->startFailed.Subscribe(*this, [this] { VideoId.clear(); });
}

void MediaPlayerPano::OnDestroy() {
    MediaPlayerComponent::OnDestroy();
    // UNWIRED: PlayController's RefreshMultiCameraButton() and ShowControllerUI(false); set VideoContentManager's
    // playEndFlag
}

void MediaPlayerPano::Play(const std::string& videoId) {
    Stop();
    player->url = MovieLocations::Current().PanoramaAddress(videoId, Video::Instance().GetVideo(videoId));
    refused = !player->Play();
    if (!refused) VideoId = videoId;
}

void MediaPlayerPano::OnStreamStarted() {
    player->Begin = true;
    SetCameraIds();
    // UNWIRED: VideoContentManager::SetPanoramaPlayer(*player); PlayController's ShowControllerUI(true),
    // ShowMultiCameraButton()
}

void MediaPlayerPano::SetCameraIds() {
    cameraIds.clear();
    for (int i = 0; i < GetCameraNum(); ++i) cameraIds.push_back((GetCurrentCameraNum() + i) % GetCameraNum());
}

void MediaPlayerPano::Resume() {
    if (Paused()) player->TogglePause();
}

void MediaPlayerPano::Stop() {
    player->Stop();
    VideoId.clear();
}

void MediaPlayerPano::CameraButtonClick() {
    if (GetCameraNum() > 0) CameraChange((GetCurrentCameraNum() + 1) % GetCameraNum());
}

}  // namespace orvale::inline BV::inline Tessaryn

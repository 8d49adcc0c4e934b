/*
 * Plays a panorama stream on a player that the channel adds to its own node. Play only asks for
 * the start; the player's events bring the outcome later, either setting up tracker, cameras and
 * panel, or emptying VideoId.
 */
#include "media/channels/media_player_pano.h"

#include "engine/common.h"
#include "engine/services/network_connect_manager.h"
#include "media/movie_locations.h"
#include "media/play_panel/play_controller.h"
#include "media/tracking/video_content_manager.h"
#include "media/video.h"

namespace orvale::inline BV::inline Tessaryn {

void MediaPlayerPano::OnCreate() {
    player = &GetNode().Add<PanoramaPlayer>();
    player->autoPlay = false;
    player->started.Subscribe(*this, [this] { OnStreamStarted(); });
    player->startFailed.Subscribe(*this, [this] { VideoId.clear(); });
}

void MediaPlayerPano::OnDestroy() {
    // Raises OnDisableEvent, by which the controller forgets this channel.
    MediaPlayerComponent::OnDestroy();
    // When the application ends, these two may have gone first.
    if (PlayController* panel = PlayController::Instance()) panel->CloseMultiCameraArea();
    if (VideoContentManager* tracker = VideoContentManager::Instance()) tracker->playEndFlag = true;
}

void MediaPlayerPano::Play(const std::string& videoId) {
    Stop();
    const std::string address = MovieLocations::Current().PanoramaAddress(videoId, Video::Instance().GetVideo(videoId));
    player->url = Common::Instance().NetworkConnect->CreateAddress({address});
    // Makes Errored true at once when the player turns the request down. VideoId then stays empty,
    // as Stop left it.
    refused = !player->Play();
    if (!refused) VideoId = videoId;
}

void MediaPlayerPano::OnStreamStarted() {
    SetBegin(true);
    SetCameraIds();
    if (VideoContentManager* tracker = VideoContentManager::Instance()) tracker->SetPanoramaPlayer(*player);
    if (PlayController* panel = PlayController::Instance()) {
        panel->ShowControllerUI(true);
        panel->ShowMultiCameraButton();
    }
}

void MediaPlayerPano::SetCameraIds() {
    cameraIds.clear();
    // With three cameras and camera 1 current this gives 1, 2, 0. Without cameras the loop never
    // runs, so there is no division by zero.
    for (int i = 0; i < GetCameraNum(); ++i) cameraIds.push_back((GetCurrentCameraNum() + i) % GetCameraNum());
}

void MediaPlayerPano::Resume() {
    // TogglePause would pause a stream that is playing, hence the test.
    if (Paused()) player->TogglePause();
}

void MediaPlayerPano::Stop() {
    player->Stop();
    VideoId.clear();
}

void MediaPlayerPano::CameraButtonClick() {
    // From camera 2 of three, (2 + 1) % 3 leads back to 0.
    if (GetCameraNum() > 0) CameraChange((GetCurrentCameraNum() + 1) % GetCameraNum());
}

}  // namespace orvale::inline BV::inline Tessaryn

#pragma once

#include <cstdint>
#include <vector>

#include "media/channels/media_player_component.h"
#include "media/panorama/panorama_player.h"

namespace orvale::inline BV::inline Tessaryn {

// The channel for panorama streams, which may have several cameras. Once a stream has opened, the channel hands its
// player to the progress tracker and its cameras to the play panel. It sets no completion flags.
class MediaPlayerPano final : public MediaPlayerComponent {
public:
    bool Loop() const override { return player->isLooping; }
    void SetLoop(bool value) override { player->isLooping = value; }
    bool Begin() const override { return player->Begin; }
    void SetBegin(bool value) override { player->Begin = value; }
    bool Playing() const override { return player->Playing(); }
    bool Paused() const override { return player->Paused(); }
    bool Complete() const override { return player->Complete(); }
    bool Errored() const override { return refused || player->Errored(); }
    // The volume is kept, but does not change what is heard.
    float Volume() const override { return player->Volume; }
    void SetVolume(float value) override { player->Volume = value; }
    MaterialPtr GetMaterial() const override { return player->GetMaterial(); }

    // VideoId is empty again when the stream fails to start.
    void Play(const std::string& videoId) override;
    void Resume() override;
    // Toggles: ask only while not paused.
    void Pause() override { player->TogglePause(); }
    // Empties VideoId.
    void Stop() override;

    int GetCameraNum() const { return player->CameraNum(); }
    std::int64_t GetCurrentCameraNum() const { return player->CurrentCameraId(); }
    // Of the last stream that started: from the camera that was current then, wrapping round.
    const std::vector<std::int64_t>& GetCameraIds() const { return cameraIds; }
    void CameraChange(std::int64_t cameraId) { player->CameraChange(cameraId); }
    // To the next camera.
    void CameraButtonClick();

    PanoramaPlayer& Player() const { return *player; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStreamStarted();
    void SetCameraIds();

    PanoramaPlayer* player = nullptr;
    std::vector<std::int64_t> cameraIds;
    bool refused = false;
};

}  // namespace orvale::inline BV::inline Tessaryn

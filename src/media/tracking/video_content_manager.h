#pragma once

#include <string>
#include <vector>

#include "media/channels/media_player_vp.h"
#include "media/panorama/panorama_player.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// The progress of the tracked movie. Times are in milliseconds.
struct VideoContentData {
    // The scenario's id.
    std::string contentName;
    // 0 while unknown.
    float contentLength = 0;
    float currentTime = 0;
    // Ascending. Without any, a movie has neither stops nor reports.
    std::vector<float> markerTimePositions;
};

// Follows the one movie that the trainer, or a trainee in self-study, may steer: stops it at its markers in group
// training, and reports its progress and its end. A player is followed only when the user has a marker file for the
// scenario; without a player, what steers one does nothing. Times are in milliseconds.
class VideoContentManager final : public Singleton<VideoContentManager> {
public:
    // Makes the service, at start-up. It is kept across scenes.
    static VideoContentManager& Create() { return Node::Create("VideoContentManager").Add<VideoContentManager>(); }

    // Forgets the scenario that has ended; `markerPause` stays.
    void Initialize();
    // A panorama's length is taken here, once. While it is registered, an engine-player channel is ignored.
    void SetPanoramaPlayer(PanoramaPlayer& player);
    void SetVideoPlayer(MediaPlayerVP& channel);

    void Pause();
    void Play();
    // A paused player stays paused. Dropped while `isBusy`.
    void Seek(float time);
    void SeekAndPause(float time) { Seek(time); }
    // Pauses where the movie stands, and reports that.
    void PauseOnly(float time);

    // The markers change in any case. Fails when the marker file cannot be rewritten: there is no scenario, or its
    // folder is missing.
    Result<> SetMarkerData(std::vector<float> markers);
    // A reference that is not positive stands for the current position.
    void UpdateNextMarker(float reference);
    // The progress line: name, length, position and markers.
    static std::string SendToControlData(const std::string& name, const VideoContentData& data);

    VideoContentData nowData;
    Ref<PanoramaPlayer> panoramaPlayer;
    Ref<MediaPlayerVP> mediaPlayerVP;
    // The tracker paused the panorama and has not resumed it.
    bool isPanoPause = false;
    // The trainer's switch for stops at markers.
    bool markerPause = true;
    // A panorama channel has gone, which the trainer has yet to hear.
    bool playEndFlag = false;
    // A panorama has asked to be registered, with or without success, since this was last cleared.
    bool isMarkerChecked = false;
    // A panorama's seek has not landed yet.
    bool isBusy = false;

private:
    static constexpr float kReportPeriod = 0.3f;

    void OnCreate() override { GetNode().KeepAcrossScenes(); }
    void OnStep() override;
    void OnApplicationPause(bool paused) override;

    void BeginTracking(float length, std::vector<float> markers);
    void Follow();
    void CheckMarker();
    void AimAtMarkerAfter(float time);
    void OnReportTick();
    void FinishIfAtEnd();
    Routine UpdateNextMarkerAfterResume();
    Routine SeekPanorama(float target);

    float timeLeft = kReportPeriod;
    std::size_t nextMarkerIndex = 0;
    // The last marker has stopped the movie.
    bool endMarker = false;
    bool pauseAfterSeek = false;
};

}  // namespace orvale

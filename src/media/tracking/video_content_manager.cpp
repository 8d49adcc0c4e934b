/*
 * Follows one player, frame by frame: copies its position into `nowData`, pauses it at the marker
 * that `nextMarkerIndex` points to, and sends progress and end reports. Registering a player loads
 * the markers and resets the state through BeginTracking. Resuming, seeking and new markers choose
 * the next marker again through AimAtMarkerAfter. A panorama's seek runs over several frames as a
 * routine, and `isBusy` holds off marker stops and further seeks until it is over. Where both
 * players are set, the panorama is the one served.
 */
#include "media/tracking/video_content_manager.h"

#include <algorithm>
#include <cmath>

#include "content/resources/resource_manager.h"
#include "content/storage/marker_file.h"
#include "engine/settings/settings.h"
#include "media/neighbours.h"
#include "media/tracking/marker_list.h"
#include "platform/store/files.h"
#include "runtime/core/numbers.h"

namespace orvale {
namespace {

// A marker stops the movie when the position is nearer than this.
constexpr float kMarkerReach = 60;
// How long a resumed panorama runs before its next marker is chosen from the new position.
constexpr double kSecondsToLeaveMarker = 0.3;
// Bounds the wait for a seek that never changes the position, which would otherwise leave `isBusy`
// set.
constexpr double kSeekPatienceSeconds = 5;

constexpr const char* kStopped = "play,false";
constexpr const char* kEnd = "end";

bool InGroupTraining() {
    return Settings::Get().TrainingMode == Constants::ClientTrainingMode::Group;
}

Result<std::filesystem::path> CurrentMarkerFile() {
    const std::optional<JsonScenario>& scenario = ResourceManager::Get().scenario;
    if (!scenario) return Fail("no scenario is selected");
    return MarkerFile(*scenario);
}

// None without a marker file.
std::optional<std::vector<float>> ReadMarker() {
    const Result<std::filesystem::path> file = CurrentMarkerFile();
    if (!file) return std::nullopt;
    const Result<std::string> text = ReadTextFile(*file);
    return text ? std::optional(ParseMarkers(*text)) : std::nullopt;
}

float Milliseconds(MovieTime time) {
    return static_cast<float>(time.count());
}

}  // namespace

// The routines stop first, so that none goes on with the players and flags that are reset below.
void VideoContentManager::Initialize() {
    StopRoutines();
    panoramaPlayer = nullptr;
    mediaPlayerVP = nullptr;
    isPanoPause = endMarker = playEndFlag = isMarkerChecked = isBusy = false;
    nextMarkerIndex = 0;
    timeLeft = kReportPeriod;
    nowData = {};
}

void VideoContentManager::SetPanoramaPlayer(PanoramaPlayer& player) {
    // Set before the file is read, so that a failed attempt counts as well.
    isMarkerChecked = true;
    std::optional<std::vector<float>> markers = ReadMarker();
    if (!markers) return;
    // Follow sends no reports for an empty list. The 0 keeps the reports going, and CheckMarker
    // never stops at a marker of 0.
    if (markers->empty()) markers->push_back(0);
    // A pause or a seek of the movie before must not reach this one.
    StopRoutines();
    // A stopped SeekPanorama does not reach its last line, so `isBusy` has to be cleared here.
    isPanoPause = isBusy = false;
    panoramaPlayer = player;
    BeginTracking(static_cast<float>(player.ContentLength()), std::move(*markers));
}

void VideoContentManager::SetVideoPlayer(MediaPlayerVP& channel) {
    std::optional<std::vector<float>> markers = ReadMarker();
    if (!markers) return;
    mediaPlayerVP = channel;
    // The length may still be 0 here; OnReportTick then asks for it again.
    BeginTracking(Milliseconds(channel.VideoPlayer().Info().length), std::move(*markers));
}

void VideoContentManager::BeginTracking(float length, std::vector<float> markers) {
    // Replacing the whole record also puts `currentTime` back to 0.
    nowData = {.contentName = ResourceManager::Get().ScenarioId(),
               .contentLength = length,
               .markerTimePositions = std::move(markers)};
    nextMarkerIndex = 0;
    endMarker = playEndFlag = false;
}

void VideoContentManager::Pause() {
    if (panoramaPlayer) {
        // TogglePause would resume a panorama that is already paused. Leaving early also keeps
        // `isPanoPause` for pauses made here.
        if (panoramaPlayer->Paused()) return;
        isPanoPause = true;
        panoramaPlayer->TogglePause();
    } else if (mediaPlayerVP) {
        mediaPlayerVP->Pause();
        AimAtMarkerAfter(nowData.currentTime);
    }
}

void VideoContentManager::Play() {
    // A Play during a panorama's seek thereby cancels the pause that was due at the seek's end.
    pauseAfterSeek = false;
    if (panoramaPlayer) {
        if (!panoramaPlayer->Paused()) return;
        panoramaPlayer->TogglePause();
        isPanoPause = false;
        StartRoutine(UpdateNextMarkerAfterResume());
    } else if (mediaPlayerVP) {
        mediaPlayerVP->Resume();
        AimAtMarkerAfter(nowData.currentTime);
    }
}

Routine VideoContentManager::UpdateNextMarkerAfterResume() {
    co_await Seconds(kSecondsToLeaveMarker);
    // During a seek the position is still the old one, and the seek has chosen the marker already.
    if (!isBusy) AimAtMarkerAfter(nowData.currentTime);
}

void VideoContentManager::PauseOnly(float) {
    // Returns early for a paused panorama, yet the report below goes out all the same.
    Pause();
    neighbours::SendPlaybackReport(kStopped);
}

void VideoContentManager::Seek(float time) {
    if (panoramaPlayer) {
        if (!isBusy) StartRoutine(SeekPanorama(time));
    } else if (mediaPlayerVP) {
        mediaPlayerVP->VideoPlayer().Seek(MovieTime(TruncateToInt(time)));
        AimAtMarkerAfter(time);
    }
}

Routine VideoContentManager::SeekPanorama(float target) {
    isBusy = true;
    // Only a pause made by this class counts, not one made on the player directly.
    const bool wasPaused = isPanoPause;
    if (wasPaused) Play();
    // Must come after Play, which clears the flag.
    pauseAfterSeek = wasPaused;

    const Ref<PanoramaPlayer> player = panoramaPlayer;
    const std::int64_t before = player->CurrentTime();
    player->Seek(TruncateToInt(target));
    // Aims from the target, since `nowData.currentTime` still holds the position before the seek.
    AimAtMarkerAfter(target);

    co_await NextFrame();
    // Ends when the player is gone or has failed, or when its position differs from the one before
    // the seek.
    co_await Until([player, before] { return !player || player->Errored() || player->CurrentTime() != before; },
                   kSeekPatienceSeconds);
    co_await NextFrame();
    // The movie may have reached its end during the wait, in which case FinishIfAtEnd has dropped
    // the player. For a target of 10000, a position of 10100 is sought back, while 10050 is left
    // as it is.
    if (pauseAfterSeek && panoramaPlayer) {
        Pause();
        // Slow frames let the movie run on, and a paused class must all be left at the same moment.
        if (static_cast<float>(panoramaPlayer->CurrentTime()) > target + kMarkerReach)
            panoramaPlayer->Seek(TruncateToInt(target));
    }
    isBusy = false;
}

Result<> VideoContentManager::SetMarkerData(std::vector<float> markers) {
    // AimAtMarkerAfter takes the first match and CheckMarker takes the last entry for the final
    // stop, so both need ascending order.
    std::ranges::sort(markers);
    nowData.markerTimePositions = std::move(markers);
    AimAtMarkerAfter(nowData.currentTime);

    const Result<std::filesystem::path> file = CurrentMarkerFile();
    if (!file) return file.Failure();
    if (!FolderExists(file->parent_path())) return Fail("{} is missing", file->parent_path().string());
    return WriteFile(*file, FormatMarkers(nowData.markerTimePositions));
}

void VideoContentManager::UpdateNextMarker(float reference) {
    AimAtMarkerAfter(reference > 0 ? reference : nowData.currentTime);
}

void VideoContentManager::AimAtMarkerAfter(float time) {
    const std::vector<float>& markers = nowData.markerTimePositions;
    // The reach is subtracted so that the marker the movie stands at is not chosen again. With
    // markers 1000 and 5000, a time of 950 chooses 5000, as 940 is not above 950; a time of 930
    // chooses 1000. With none ahead, the index and `endMarker` stay as they are.
    const auto next = std::ranges::find_if(markers, [time](float marker) { return marker - kMarkerReach > time; });
    if (next == markers.end()) return;
    nextMarkerIndex = next - markers.begin();
    endMarker = false;
}

std::string VideoContentManager::SendToControlData(const std::string& name, const VideoContentData& data) {
    return fmt::format("{},{},{},{}", name, FormatFloat(data.contentLength),
                       FormatFloat(std::min(data.currentTime, data.contentLength)),
                       data.markerTimePositions.empty() ? "0" : FormatMarkers(data.markerTimePositions));
}

void VideoContentManager::OnApplicationPause(bool paused) {
    if (panoramaPlayer) paused ? panoramaPlayer->OnPause() : panoramaPlayer->OnResume();
}

void VideoContentManager::OnStep() {
    if (panoramaPlayer || mediaPlayerVP) {
        // A set `playEndFlag` waits while a player is followed. Once there is none, the exchange
        // clears it even outside group training, where no report is sent.
        Follow();
    } else if (std::exchange(playEndFlag, false) && InGroupTraining()) {
        neighbours::SendPlaybackReport(kEnd);
    }
}

void VideoContentManager::Follow() {
    nowData.currentTime = panoramaPlayer ? static_cast<float>(panoramaPlayer->CurrentTime())
                                         : Milliseconds(mediaPlayerVP->VideoPlayer().Position());
    if (nowData.markerTimePositions.empty()) return;
    // During a seek the position may still be the old one and could set off a stop at the wrong
    // marker.
    if (!isBusy) CheckMarker();

    timeLeft -= Time().delta;
    // Between two ticks the end is still looked for in each frame, so its report does not wait for
    // the period.
    timeLeft > 0 ? FinishIfAtEnd() : OnReportTick();
}

void VideoContentManager::CheckMarker() {
    const std::vector<float>& markers = nowData.markerTimePositions;
    // A shorter list may have replaced the one that the index was chosen in.
    if (endMarker || nextMarkerIndex >= markers.size() || !markerPause || !InGroupTraining()) return;
    // Pause may choose a new marker through AimAtMarkerAfter, so the index is kept from before it.
    const std::size_t reached = nextMarkerIndex;
    // A marker at 5000 stops the movie at 4950, 50 away, but not at 4940, which is exactly 60
    // away.
    if (markers[reached] == 0 || std::abs(nowData.currentTime - markers[reached]) >= kMarkerReach) return;

    Log::Debug("マーカー停止 : {} / {}", markers[reached], nowData.currentTime);
    neighbours::SendPlaybackReport(kStopped);
    Pause();
    // After the last marker the index stays within the list, and `endMarker` prevents another stop
    // until AimAtMarkerAfter finds a marker ahead.
    endMarker = reached + 1 == markers.size();
    nextMarkerIndex = endMarker ? reached : reached + 1;
}

void VideoContentManager::OnReportTick() {
    if (mediaPlayerVP && nowData.contentLength == 0) {
        nowData.contentLength = Milliseconds(mediaPlayerVP->VideoPlayer().Info().length);
        // The time spent opening must not be made up for by a report in every frame.
        timeLeft = 0;
        // `timeLeft` stays 0, so the next frame asks for the length again.
        if (nowData.contentLength == 0) return;
    }
    // Adding, rather than setting, carries the overshoot over: -0.02 becomes 0.28, and the reports
    // keep their average pace.
    timeLeft += kReportPeriod;
    if (!neighbours::IsZoomedByTrainer() || nowData.contentLength <= 0) return;
    if (nowData.currentTime >= nowData.contentLength) return FinishIfAtEnd();

    const bool paused = panoramaPlayer ? panoramaPlayer->Paused() : mediaPlayerVP->Paused();
    neighbours::SendPlaybackReport(paused ? "play,False" : "play,True");
    neighbours::SendPlaybackReport(SendToControlData(ResourceManager::Get().ScenarioId(), nowData));
}

void VideoContentManager::FinishIfAtEnd() {
    // An unknown length of 0 must not pass for the end, as any position would have reached it.
    if (nowData.contentLength <= 0 || nowData.currentTime < nowData.contentLength) return;
    neighbours::SendPlaybackReport(kEnd);
    // Dropping the player keeps the end from being reported again in the next frame.
    if (panoramaPlayer) {
        panoramaPlayer = nullptr;
    } else {
        mediaPlayerVP = nullptr;
    }
}

}  // namespace orvale

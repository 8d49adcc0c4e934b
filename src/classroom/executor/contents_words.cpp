// ClientMessangerFunction: steering the movie that is playing.

#include <algorithm>
#include <span>

#include "classroom/executor/client_messanger_function.h"
#include "classroom/messages/messanger_controller.h"
#include "content/resources/resource_manager.h"
#include "media/tracking/video_content_manager.h"
#include "runtime/core/log.h"
#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

VideoContentManager& Tracker() {
    return *Ref(VideoContentManager::Instance());
}

std::optional<float> TimeOf(const ClientMessangerFunction::Words& words) {
    return words.size() > 1 ? ParseFloat(words[1]) : std::nullopt;
}

}  // namespace

void ClientMessangerFunction::Pause() {
    Tracker().Pause();
}

void ClientMessangerFunction::Play() {
    Tracker().Play();
}

void ClientMessangerFunction::ContentsDataFromControl(int /*connectionId*/, const std::string& text) {
    Log::Debug("ContentsDataFromControlSender : ReceiveEvent  msg:{}", text);
    const Words words = Split(text, ",");
    if (words[0] == "flg") MarkerPauseFlg(words);
    if (words[0] == "jump") Jump(words);
    if (words[0] == "update") MarkerUpdate(words);
    if (words[0] == "pause") PauseOnly(words);
}

void ClientMessangerFunction::MarkerPauseFlg(const Words& words) {
    const std::string flag = words.size() > 1 ? ToLowerAscii(words[1]) : "";
    if (flag == "true" || flag == "false") Tracker().markerPause = flag == "true";
}

void ClientMessangerFunction::Jump(const Words& words) {
    const std::optional<float> time = TimeOf(words);
    if (!time) return;
    Log::Debug("Jump : {}", FormatFloat(*time));
    Tracker().SeekAndPause(*time);
}

void ClientMessangerFunction::PauseOnly(const Words& words) {
    const std::optional<float> time = TimeOf(words);
    if (!time) return;
    Log::Debug("PauseOnly : {}", FormatFloat(*time));
    Tracker().PauseOnly(*time);
}

void ClientMessangerFunction::MarkerUpdate(const Words& words) {
    std::vector<float> lstMarkers{0};
    Log::Debug("■tips 0：");
    for (const std::string& word : std::span(words).subspan(1)) {
        const std::optional<float> time = ParseFloat(word);
        if (!time) return;
        if (std::ranges::find(lstMarkers, *time) != lstMarkers.end()) continue;
        Log::Debug("stringToVideoData : マーカー追加 : {}", word);
        lstMarkers.push_back(*time);
    }
    // The markers in use have changed even when their file could not be written, and the trainer must see them.
    if (const Result<> stored = Tracker().SetMarkerData(std::move(lstMarkers)); !stored) {
        Log::Warning("The markers were not stored: {}", stored.Failure().message);
    }
    Messages().contentsNameSender->Send(
        VideoContentManager::SendToControlData(ResourceManager::Get().ScenarioId(), Tracker().nowData));
}

}  // namespace orvale::inline Brookvane::inline Network

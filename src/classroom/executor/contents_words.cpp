// ClientMessangerFunction: steering the movie that is playing.

#include <algorithm>
#include <span>

#include "classroom/executor/client_messanger_function.h"
#include "classroom/neighbours.h"
#include "runtime/core/log.h"
#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

std::optional<float> TimeOf(const ClientMessangerFunction::Words& words) {
    return words.size() > 1 ? ParseFloat(words[1]) : std::nullopt;
}

}  // namespace

void ClientMessangerFunction::Pause() {
    neighbours::PauseMovie();
}

void ClientMessangerFunction::Play() {
    neighbours::ResumeMovie();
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
    if (flag == "true" || flag == "false") neighbours::SetMarkerPause(flag == "true");
}

void ClientMessangerFunction::Jump(const Words& words) {
    const std::optional<float> time = TimeOf(words);
    if (!time) return;
    Log::Debug("Jump : {}", FormatFloat(*time));
    neighbours::SeekMovie(*time);
}

void ClientMessangerFunction::PauseOnly(const Words& words) {
    const std::optional<float> time = TimeOf(words);
    if (!time) return;
    Log::Debug("PauseOnly : {}", FormatFloat(*time));
    neighbours::PauseMovieAndReport(*time);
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
    neighbours::ReplaceMarkersAndReport(lstMarkers);
}

}  // namespace orvale::inline Brookvane::inline Network

/*
 * Gives the media channels their common behaviour: binding to a screen, and passing completion on
 * to the plot.
 */
#include "media/channels/media_player_component.h"

#include "engine/plot/plot.h"
#include "media/video.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {

void MediaPlayerComponent::TestPlay(const std::string&) {
    Log::Info("Panorama：テストプレイ不可");
}

void MediaPlayerComponent::AttachModule() {
    if (!TargetModule) return;
    TargetModule->SetMediaPlayer(this);
    Video::Instance().SetMainModule(TargetModule.Get());
}

// Stops first, so that listeners find the channel stopped. The controller listens here to drop the
// channel from its map.
void MediaPlayerComponent::OnHidden(HideReason) {
    Stop();
    OnDisableEvent.Raise(*this);
}

void MediaPlayerComponent::OnComplete() const {
    for (const std::string& flag : onCompleteFlags) CurrentPlot().SetFlag(flag);
}

}  // namespace orvale::inline BV::inline Tessaryn

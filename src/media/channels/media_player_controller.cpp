/*
 * Creates, finds and removes media channels, each on a child node named by its id. The selectors
 * below this node decide the kind of a new channel. The map holds bare pointers, so an entry must
 * go before its channel does; Create subscribes to the channel's OnDisableEvent for that.
 */
#include "media/channels/media_player_controller.h"

#include <algorithm>

#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {

void MediaPlayerController::Create(const std::string& channelId) {
    if (Contains(channelId)) return;
    const std::vector<MediaPlayerSelector*> chain = Selectors();
    const auto chosen =
        std::ranges::find_if(chain, [&](const auto* selector) { return selector->IsTarget(channelId); });
    // When no selector accepts the id nothing is created, and a Get that follows returns null.
    if (chosen == chain.end()) return;

    MediaPlayerComponent& channel = (*chosen)->makeChannel(GetNode().AddChild(channelId));
    channel.ChannelId = channelId;
    channel.TargetModule = (*chosen)->TargetModule;
    channel.OnDisableEvent.Subscribe(*this, [this](const MediaPlayerComponent& gone) {
        // The event can come twice, on hiding and again on destruction. By the second time a new
        // channel may have the same id, and the pointer test keeps its entry.
        if (channels.Get(gone.ChannelId) == &gone) channels.Remove(gone.ChannelId);
    });
    channels.Set(channelId, &channel);
}

MediaPlayerComponent* MediaPlayerController::Get(const std::string& channelId) const {
    MediaPlayerComponent* channel = channels.Get(channelId);
    if (!channel) Log::Error("Channel Id is not Exist:{}", channelId);
    return channel;
}

bool MediaPlayerController::Delete(const std::string& channelId) {
    MediaPlayerComponent* channel = channels.Get(channelId);
    if (channel) channel->GetNode().Destroy();
    return channel != nullptr;
}

void MediaPlayerController::Clear() {
    // Destruction waits for the end of the frame, so the map does not change under this loop.
    for (const auto& [id, channel] : channels) channel->GetNode().Destroy();
    for (const MediaPlayerSelector* selector : Selectors()) selector->Clear();
}

MediaPlayerComponent* MediaPlayerController::CurrentMediaPlayerComponent() const {
    for (const auto& [id, channel] : channels) {
        // A paused channel counts only while its movie is not complete; having begun or playing is
        // enough by itself.
        if (channel->Begin() || channel->Playing() || (channel->Paused() && !channel->Complete())) {
            Log::Info("player.Name : {} / player.VideoId : {}", channel->GetNode().Name(), channel->VideoId);
            return channel;
        }
    }
    return nullptr;
}

std::vector<MediaPlayerSelector*> MediaPlayerController::Selectors() const {
    std::vector<MediaPlayerSelector*> chain = GetNode().FindAll<MediaPlayerSelector>(Lookup::IncludeInactive);
    // Stable, so selectors of equal priority keep the order in which they were found.
    std::ranges::stable_sort(chain, {}, &MediaPlayerSelector::priority);
    return chain;
}

}  // namespace orvale::inline BV::inline Tessaryn

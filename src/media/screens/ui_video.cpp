/*
 * Puts a streaming channel's picture on a panel item. The id in the item's arguments is looked up
 * among the player's channels, and the texture of the stream found is handed to the item's image.
 */
#include "media/screens/ui_video.h"

#include "engine/commands/general_key.h"
#include "media/channels/media_player_stream.h"
#include "media/video.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

struct LatestVideo {
    Ref<UIVideo> item;
};

}  // namespace

bool UIVideoStream::OnSetMediaPlayer(MediaPlayerComponent& channel) {
    auto* stream = dynamic_cast<MediaPlayerStream*>(&channel);
    if (stream) display.texture = stream->MediaPlayer().texture;
    return stream != nullptr;
}

UIVideo* UIVideo::Latest() {
    // Only the newest item counts: if A is made, then B, and B is hidden, the result is null even
    // while A is shown.
    UIVideo* latest = State<LatestVideo>().item.Get();
    return latest && latest->Shown() ? latest : nullptr;
}

void UIVideo::OnCreate() {
    ui = &GetNode().Add<UIVideoStream>(Picture());
    State<LatestVideo>().item = this;
}

void UIVideo::SetChannelId(std::string id) {
    // Kept even when no channel has this id, so ChannelId() returns what was asked for. An empty
    // id counts as unknown.
    channelId = std::move(id);
    const MediaPlayerController& channels = Video::Instance().MediaPlayer();
    const bool exists = !channelId.empty() && channels.Contains(channelId);
    if (!exists) Log::Error("ui video channel id is not exists:{}", channelId);
    ui->SetMediaPlayer(exists ? channels.Get(channelId) : nullptr);
}

void UIVideo::OnSetArgs(const Arguments& args) {
    if (const std::string* id = args.Find(Const::GeneralKey::ChannelId)) SetChannelId(*id);
}

}  // namespace orvale::inline BV::inline Tessaryn

/*
 * Builds a screen and a channel selector for each kind of player, keeps the movie records by id,
 * and decides which screen shows. OnCreate makes the controller first, because the selectors hang
 * below it, then fills the table. `modules` holds the screens, which SetMainModule and
 * ClearModules go through.
 */
#include "media/video.h"

#include "engine/graphics/graphic_manager.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/ui/ui_metrics.h"
#include "media/channels/media_player_pano.h"
#include "media/channels/media_player_stream.h"
#include "media/channels/media_player_vp.h"
#include "platform/text/letter_case.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {

Video& Video::Instance() {
    return *GraphicManager::Instance().VideoLayer().Get<Video>();
}

void Video::OnCreate() {
    mediaPlayer = &GetNode().AddChild("MediaPlayer").Add<MediaPlayerController>();
    Node& selectors = mediaPlayer->GetNode().AddChild(MediaPlayerController::kSelectors);
    AddKind<MediaPlayerSelectorPano, MediaPlayerPano>("Pano", 0, selectors);
    AddKind<MediaPlayerSelectorVP, MediaPlayerVP>("VP", 50, selectors);
    AddKind<MediaPlayerSelector, MediaPlayerStream>("Stream", 100, selectors);
    SetVideo();
}

// Every screen is a sphere, since downloaded 360-degree movies play on the streaming one.
template <class Selector, class Channel>
void Video::AddKind(const std::string& name, int priority, Node& selectors) {
    Node& screen = GetNode().AddChild("Screen" + name);
    screen.SetLocalScale(Vec3(UIMetrics::kSphereRadius));
    auto& renderer = screen.Add<MeshRenderer>(InsideOutSphere(), nullptr, DrawLayer::MovieScreen);
    modules.push_back(&screen.Add<VideoModuleFor<Channel>>(renderer));
    // The selector is handed the screen pushed just above, so the push must come first.
    selectors.AddChild(name).Add<Selector>(priority, &MediaPlayerSelector::TemplateOf<Channel>, modules.back());
}

void Video::SetVideo() {
    // Ids that differ only in case share one entry, and the later record replaces the earlier one.
    for (const Data::Video& record : InnerResourceManager::Instance().videos) data[ToLower(record.videoId)] = record;
}

Data::Video Video::GetVideo(const std::string& videoId) const {
    // The id is not lowered here, so the caller must do it. Unlike operator[], `find` adds no
    // entry for an unknown id.
    const auto found = data.find(videoId);
    return found == data.end() ? Data::Video() : found->second;
}

void Video::SetMainModule(VideoModule* module) {
    for (VideoModule* screen : modules) {
        screen->Show = screen == module;
        // With null or a screen not in `modules`, all are hidden and `mainModule` keeps its former
        // value.
        if (screen->Show) mainModule = screen;
    }
}

void Video::Clear() {
    ClearModules();
    ClearMediaPlayer();
}

void Video::ClearModules() {
    for (VideoModule* screen : modules) screen->Clear();
}

void Video::ClearMediaPlayer() {
    mediaPlayer->Clear();
    // A channel that was deactivated is still there, though no longer registered.
    for (Node* child : mediaPlayer->GetNode().Children()) {
        Log::Debug("t : {}", child->Name());
        // The test spares the node of the selectors, which carries no such component.
        if (child->Get<MediaPlayerComponent>()) child->Destroy();
    }
}

}  // namespace orvale::inline BV::inline Tessaryn

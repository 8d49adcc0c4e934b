#pragma once

#include "media/channels/media_player_component.h"
#include "runtime/graphics/mesh_renderer.h"

namespace orvale::inline BV::inline Tessaryn {

class MediaPlayerPano;
class MediaPlayerStream;
class MediaPlayerVP;

// A screen that shows one channel. It comes on when that channel first plays, and then stays on whatever playback does,
// for as long as it is to be shown and has the channel.
class VideoModule : public Component {
public:
    explicit VideoModule(MeshRenderer& renderer) : screen(renderer) {}

    MediaPlayerComponent* MediaPlayer() const { return mediaPlayer.Get(); }
    // None, or a channel of another kind, leaves the screen without one and hides it.
    void SetMediaPlayer(MediaPlayerComponent* channel);
    // Stops the channel and lets go of it.
    void Clear();

    bool Show = false;

protected:
    virtual bool Accepts(const MediaPlayerComponent& channel) const = 0;

private:
    void OnCreate() override { screen.SetEnabled(false); }
    void OnLateStep() override;

    MeshRenderer& screen;
    Ref<MediaPlayerComponent> mediaPlayer;
};

template <class Channel>
class VideoModuleFor final : public VideoModule {
public:
    using VideoModule::VideoModule;

private:
    bool Accepts(const MediaPlayerComponent& channel) const override {
        return dynamic_cast<const Channel*>(&channel) != nullptr;
    }
};

using VideoModuleStream = VideoModuleFor<MediaPlayerStream>;
using VideoModulePano = VideoModuleFor<MediaPlayerPano>;
using VideoModuleVP = VideoModuleFor<MediaPlayerVP>;

}  // namespace orvale::inline BV::inline Tessaryn

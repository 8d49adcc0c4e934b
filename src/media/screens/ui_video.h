#pragma once

#include <string>

#include "engine/ui/ui_image.h"
#include "media/channels/media_player_component.h"

namespace orvale::inline BV::inline Tessaryn {

// Shows a channel inside a canvas.
class UIVideoComponent : public Component {
public:
    MediaPlayerComponent* MediaPlayer() const { return mediaPlayer.Get(); }
    // None, or a channel that this kind cannot show, leaves it without one; the picture stays as it was.
    void SetMediaPlayer(MediaPlayerComponent* channel) {
        mediaPlayer = channel && OnSetMediaPlayer(*channel) ? channel : nullptr;
    }
    virtual void OnRemoveMediaPlayer() = 0;

protected:
    // Whether it now shows the channel.
    virtual bool OnSetMediaPlayer(MediaPlayerComponent& channel) = 0;

private:
    Ref<MediaPlayerComponent> mediaPlayer;
};

// Shows streaming channels only, and nothing at all until one has a picture.
class UIVideoStream final : public UIVideoComponent {
public:
    explicit UIVideoStream(RawImage& image) : display(image) {}

    void OnRemoveMediaPlayer() override { display.texture = nullptr; }

private:
    bool OnSetMediaPlayer(MediaPlayerComponent& channel) override;
    void OnCreate() override { OnLateStep(); }
    void OnLateStep() override { display.SetEnabled(display.texture && display.texture->HasContent()); }

    RawImage& display;
};

// The panel item of type "video".
class UIVideo final : public UIPicture {
public:
    // The one made last, while it is shown; what a tablet offers as its flat screen.
    static UIVideo* Latest();

    // An id that names no channel is logged.
    void SetChannelId(std::string id);
    const std::string& ChannelId() const { return channelId; }
    UIVideoComponent& Display() const { return *ui; }

private:
    void OnCreate() override;
    void OnSetArgs(const Arguments& args) override;

    UIVideoComponent* ui = nullptr;
    std::string channelId;
};

}  // namespace orvale::inline BV::inline Tessaryn

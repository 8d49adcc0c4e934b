#pragma once

#include <set>
#include <string>
#include <vector>

#include "runtime/core/event.h"
#include "runtime/graphics/material.h"
#include "runtime/scene/node.h"

namespace orvale::inline BV::inline Tessaryn {

class VideoModule;

// A media channel: plays the movies of the scenario's table, one at a time, on a node of its own below the video root.
class MediaPlayerComponent : public Component {
public:
    virtual bool Loop() const = 0;
    virtual void SetLoop(bool value) = 0;
    // Playback has started since the last request to play.
    virtual bool Begin() const = 0;
    virtual void SetBegin(bool value) = 0;
    virtual bool Playing() const = 0;
    virtual bool Paused() const = 0;
    virtual bool Complete() const = 0;
    virtual bool Errored() const = 0;

    // `videoId` is in lower case.
    virtual void Play(const std::string& videoId) = 0;
    // Plays the record's own address, or a playlist among the assets; only streaming channels can.
    virtual void TestPlay(const std::string& videoId);
    virtual void Resume() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float value) = 0;

    // What a screen needs to show the channel.
    virtual MaterialPtr GetMaterial() const = 0;
    // Binds the channel to its screen, and makes that screen the one shown.
    void AttachModule();

    // Plot flags that every completion sets, for the life of the channel.
    void AddCompleteFlag(const std::vector<std::string>& flags) { onCompleteFlags.insert(flags.begin(), flags.end()); }

    std::string ChannelId;
    // The movie that the channel last accepted.
    std::string VideoId;
    Ref<VideoModule> TargetModule;
    // The node was deactivated or destroyed; the channel has stopped.
    Event<MediaPlayerComponent&> OnDisableEvent;

protected:
    void OnHidden(HideReason) override;
    // An override must call this one: a channel made on an inactive node is never hidden.
    void OnDestroy() override { OnDisableEvent.Raise(*this); }
    void OnComplete() const;

private:
    std::set<std::string> onCompleteFlags;
};

}  // namespace orvale::inline BV::inline Tessaryn

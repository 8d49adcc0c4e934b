#pragma once

#include <string>

#include "media/channels/media_player_component.h"
#include "media/screens/video_module.h"

namespace orvale::inline BV::inline Tessaryn {

// Decides whether a new channel is of its kind. This one accepts every id.
class MediaPlayerSelector : public Component {
public:
    // Adds a channel to a node.
    using Template = MediaPlayerComponent& (*)(Node&);

    template <class Channel>
    static MediaPlayerComponent& TemplateOf(Node& node) {
        return node.Add<Channel>();
    }

    MediaPlayerSelector(int order, Template channelTemplate, VideoModule* screen)
        : priority(order), makeChannel(channelTemplate), TargetModule(screen) {}

    virtual bool IsTarget(const std::string& /*channelId*/) const { return true; }
    void Clear() const;

    // The lower is asked first.
    const int priority;
    const Template makeChannel;
    const Ref<VideoModule> TargetModule;
};

// Accepts the ids in the running plot's set "pano", unless the scenario plays downloaded movies.
class MediaPlayerSelectorPano final : public MediaPlayerSelector {
public:
    using MediaPlayerSelector::MediaPlayerSelector;
    bool IsTarget(const std::string& channelId) const override;
};

// Accepts no id.
class MediaPlayerSelectorVP final : public MediaPlayerSelector {
public:
    using MediaPlayerSelector::MediaPlayerSelector;
    bool IsTarget(const std::string&) const override { return false; }
};

}  // namespace orvale::inline BV::inline Tessaryn

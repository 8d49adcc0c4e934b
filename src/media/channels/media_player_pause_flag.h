#pragma once

#include <string>

#include "engine/plot/plot.h"
#include "media/channels/media_player_component.h"

namespace orvale::inline BV::inline Tessaryn {

// Keeps the channel on its node paused while a plot flag is set, and playing while it is not, whoever else asks.
class MediaPlayerPauseFlag final : public Component {
public:
    std::string Flag;

private:
    void OnStep() override {
        MediaPlayerComponent& channel = *GetNode().Get<MediaPlayerComponent>();
        const bool held = !Flag.empty() && CurrentPlot().GetFlag(Flag);
        if (held != channel.Paused()) held ? channel.Pause() : channel.Resume();
    }
};

}  // namespace orvale::inline BV::inline Tessaryn

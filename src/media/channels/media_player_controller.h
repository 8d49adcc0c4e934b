#pragma once

#include <string>
#include <vector>

#include "media/channels/media_player_selector.h"
#include "runtime/core/ordered_map.h"

namespace orvale::inline BV::inline Tessaryn {

// The media channels by id; letter case matters. Each is a child of this node, and is registered until it is
// deactivated or destroyed.
class MediaPlayerController final : public Component {
public:
    // The child that holds the selectors.
    static constexpr const char* kSelectors = "Selectors";

    bool Contains(const std::string& channelId) const { return channels.Contains(channelId); }
    // Of the kind of the first selector that accepts the id. A channel that exists is left alone.
    void Create(const std::string& channelId);
    // Logs an id that is not registered.
    MediaPlayerComponent* Get(const std::string& channelId) const;
    // These two take effect at the end of the frame.
    bool Delete(const std::string& channelId);
    void Clear();

    // The first channel, in order of creation, that has begun, plays or is paused.
    MediaPlayerComponent* CurrentMediaPlayerComponent() const;
    // In the order in which they are asked.
    std::vector<MediaPlayerSelector*> Selectors() const;

private:
    OrderedMap<std::string, MediaPlayerComponent*> channels;
};

}  // namespace orvale::inline BV::inline Tessaryn

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/resources/media_data.h"
#include "media/channels/media_player_controller.h"

namespace orvale::inline BV::inline Tessaryn {

// The video layer of the graphics root: the movie table, the screens and the channels.
class Video final : public Component {
public:
    // The one on the graphics root, made on first use.
    static Video& Instance();

    MediaPlayerController& MediaPlayer() const { return *mediaPlayer; }

    // Adds the loaded scenario's movies to the table. Those of earlier scenarios stay until their ids are used again.
    void SetVideo();
    // By lower-case id; an empty record for one that the table lacks.
    Data::Video GetVideo(const std::string& videoId) const;

    // Shows that screen and hides the others.
    void SetMainModule(VideoModule* module);
    VideoModule* MainModule() const { return mainModule; }

    // Clears the screens and removes every channel.
    void Clear();
    void ClearModules();
    void ClearMediaPlayer();

private:
    void OnCreate() override;

    template <class Selector, class Channel>
    void AddKind(const std::string& name, int priority, Node& selectors);

    std::map<std::string, Data::Video> data;
    MediaPlayerController* mediaPlayer = nullptr;
    std::vector<VideoModule*> modules;
    VideoModule* mainModule = nullptr;
};

}  // namespace orvale::inline BV::inline Tessaryn

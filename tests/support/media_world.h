#pragma once

#include <string>

#include "content/cloud/url_branch.h"
#include "content/resources/resource_manager.h"
#include "engine/commands/command_factory.h"
#include "media/channel_commands.h"
#include "media/video.h"
#include "platform/http/http_client.h"
#include "tests/support/movie_server.h"
#include "tests/support/plot_world.h"

namespace orvale {

// What must outlive a MediaWorld's movies.
struct MediaSurroundings {
    MovieServer server;
};

// A PlotWorld with the channel commands, in the scenario "s01", whose streaming service is a server of its own.
class MediaWorld : public MediaSurroundings, public PlotWorld {
public:
    MediaWorld() {
        world.Provide<HttpClient>(world.Queue());
        URLBranch::Configure({.PROD = {.urls = {{"DirectQuillmarURL", server.Url()}}}});
        ResourceManager::Get().Select({.id = "s01"});
        RegisterChannelCommands(*Common::Instance().CommandFactory);
    }

    // Puts a movie into the table, without any file.
    static void List(const std::string& id) {
        const DownloadURL service = DownloadURL::Quillmar_orvale;
        List({.videoId = id, .path = id + ".mp4", .url_2d = service, .url_pano = service});
    }
    static void List(Data::Video record) {
        InnerResourceManager::Instance().videos.push_back(std::move(record));
        Video::Instance().SetVideo();
    }

    // These list a movie and put it on the server; see `clips`.
    void AddStream(const std::string& id, double seconds) {
        List(id);
        clips::Make(server.folder / "movie" / id / (id + ".m3u8"), clips::Container::HlsTs, seconds);
    }
    void AddMp4(const std::string& id, double seconds) {
        List(id);
        clips::Make(server.folder / "movie" / id / (id + ".mp4"), clips::Container::Mp4, seconds);
    }
    void AddPanorama(const std::string& id, double seconds) {
        List(id);
        clips::MakeTwoCameras(server.folder / "pano" / id / (id + ".m3u8"), seconds);
    }

    static MediaPlayerController& Channels() { return Video::Instance().MediaPlayer(); }
    template <class Kind = MediaPlayerComponent>
    static Kind& Channel(const std::string& id = "def") {
        auto* channel = dynamic_cast<Kind*>(Channels().Get(id));
        ORVALE_ASSERT(channel != nullptr);
        return *channel;
    }
    // From now on every new channel is of this kind.
    template <class Kind>
    static void Prefer() {
        Channels()
            .GetNode()
            .Find(MediaPlayerController::kSelectors)
            ->Add<MediaPlayerSelector>(-1, &MediaPlayerSelector::TemplateOf<Kind>,
                                       Video::Instance().GetNode().Find<VideoModuleFor<Kind>>());
    }
};

}  // namespace orvale

/*
 * Connects a movie player to the material that screens show, and finds the records to play.
 */
#include "media/channels/movie_channel.h"

#include "media/video.h"
#include "media/world_movie_host.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {

// The material shares the player's texture, so `player` must stay declared before `material`.
MovieChannel::MovieChannel()
    : player(WorldMovieHost()),
      material(std::make_shared<Material>(Material{.name = "Movie", .texture = player.texture})) {
    player.texture->wrap = Texture::Wrap::RepeatAcross;
    // The stereo layout is known only once a movie is open.
    player.opened.Subscribe([this] { material->stereo = player.Info().stereo; });
}

void MovieChannel::Stop() {
    player.Close();
    // Closing alone would leave the last picture.
    player.texture->Set(Texture::Content());
}

std::optional<Data::Video> MovieChannel::FindPlayable(const std::string& videoId) {
    Log::Info("videoId : {}", videoId);
    Data::Video record = Video::Instance().GetVideo(videoId);
    if (!record.path.empty()) return record;
    Log::Error("media player path is not exist:");
    return std::nullopt;
}

}  // namespace orvale::inline BV::inline Tessaryn

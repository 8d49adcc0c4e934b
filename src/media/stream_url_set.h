#pragma once

#include <string>

#include "media/world_movie_host.h"
#include "platform/movie/movie_player.h"
#include "runtime/core/log.h"

namespace orvale {

// For trying a stream without a scenario: plays it once into `player.texture`, and closes it.
class StreamURLSet final : public Component {
public:
    explicit StreamURLSet(std::string playlistUrl) : url(std::move(playlistUrl)) {}

    MoviePlayer player{WorldMovieHost()};

private:
    void OnStart() override {
        player.opened.Subscribe([this] { player.Play(); });
        player.reachedEnd.Subscribe([this] { player.Close(); });
        if (const Result<> opening = player.Open(MovieSource::Stream(url)); !opening) {
            Log::Error("StreamURLSet: {}", opening.Failure().message);
        }
    }

    std::string url;
};

}  // namespace orvale

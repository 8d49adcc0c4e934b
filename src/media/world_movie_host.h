#pragma once

#include "platform/movie/movie_host.h"
#include "runtime/scene/world.h"

namespace orvale {

// The world's own, made on first use.
inline MovieHost& WorldMovieHost() {
    World& world = World::Current();
    MovieHost* host = world.Find<MovieHost>();
    return host ? *host : world.Provide<MovieHost>(world.Queue());
}

}  // namespace orvale

#pragma once

#include <chrono>
#include <string>

#include "platform/movie/movie_link.h"

namespace orvale {

struct MoviePipelineOptions {
    std::string uri;
    std::chrono::milliseconds stallLimit;
    std::chrono::seconds reserve;
};

// Plays one movie as the link's wishes say, until it is closed or fails. It blocks, so it has a thread to itself.
void RunMoviePipeline(MovieLink& link, const MoviePipelineOptions& options);

}  // namespace orvale

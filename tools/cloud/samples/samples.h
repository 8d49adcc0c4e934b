#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/cloud/site.h"
#include "tools/cloud/store.h"

namespace orvale::cloud {

// The sample content of a folder like samples/.
struct Samples {
    // That of the source tree.
    static std::filesystem::path DefaultFolder();

    std::filesystem::path folder = DefaultFolder();
    // Keeps the generated pictures, sounds and movies.
    std::filesystem::path cache;

    // Publishes these scenarios, or all, and puts those of the catalogue on the user's list. Needs ffmpeg for what the
    // cache lacks.
    Result<> Publish(const Store& store, std::string_view user, std::vector<std::string> ids = {}) const;
    // Gives the account the sample packs, and the sample trainees that it lacks.
    Result<> AddCourses(Account& account) const;
};

}  // namespace orvale::cloud

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/cipher/plot_cipher.h"
#include "content/records/resource_list.h"
#include "content/records/scenario.h"
#include "runtime/core/bytes.h"
#include "tools/cloud/store.h"

namespace orvale::cloud {

struct SourceFile {
    std::string name;
    Bytes content;
    // Makes a sprite nine-sliced, with this inset in pixels on every side.
    float border = 0;
};

// A scenario as its author has it.
struct ScenarioSource {
    JsonScenario record;
    // The JSON text of each plot record. The first starts the scenario.
    std::vector<std::string> plots;
    std::vector<SourceFile> sprites;
    std::vector<SourceFile> textures;
    std::vector<SourceFile> sounds;
    // The MP4 files that are downloaded.
    std::vector<SourceFile> movies;
    // Playlists and segments, named by their path in the scenario's folder: "[movie]/intro/intro.m3u8".
    std::vector<SourceFile> streams;
    // Milliseconds.
    std::vector<int> markers;
};

// Puts the scenario into the bucket, its plots enciphered, and returns its resource list. Files that are there
// unchanged keep their time, so devices do not fetch them again; a changed file gets a later one.
Result<JsonResource> Publish(const Store& store, const ScenarioSource& source);

// Adds the scenarios to the user's list, or replaces their entries. Makes the list even when there are none.
Result<> ListForUser(const Store& store, std::string_view user, const std::vector<JsonScenario>& scenarios);

}  // namespace orvale::cloud

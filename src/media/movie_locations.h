#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/resources/media_data.h"

namespace orvale {

// Where the movies of one scenario are found. An empty address means that the record gives none.
struct MovieLocations {
    // For the selected scenario, in the present play mode and transport.
    static MovieLocations Current();

    std::string StreamAddress(const Data::Video& record) const;
    // The engine's player takes MP4 files, which lie beside the playlists.
    std::string Mp4Address(const Data::Video& record) const;
    // A panorama is named after the id that was asked for; `record` may be empty. On the LAN the address is relative to
    // the trainer's machine.
    std::string PanoramaAddress(const std::string& videoId, const Data::Video& record) const;
    // Among the assets that ship with the application.
    static std::filesystem::path PackagedPlaylist(const Data::Video& record);
    // None unless the scenario plays downloaded movies and this one is there.
    std::optional<std::filesystem::path> DownloadedFile(const Data::Video& record) const;

    std::string scenarioId;
    // Each category followed by "/".
    std::string categoryPath;
    bool lowQuality = false;
    std::string bucketRoot;
    std::string serviceRoot;
    // The trainer's content server; none unless the LAN transport is in use.
    std::optional<std::string> lanRoot;
    // The scenario's folder on the device; none unless it plays downloaded movies.
    std::optional<std::filesystem::path> downloadFolder;
};

// Whether the selected scenario plays downloaded movies.
bool PlaysDownloadedMovies();

}  // namespace orvale

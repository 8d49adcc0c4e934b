#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/records/scenario_layout.h"
#include "content/records/sprite_setting.h"
#include "engine/resources/download_url.h"
#include "runtime/core/json_record.h"

// A scenario's "resources.json". Every kind of entry offers kFolder, FileName() and LastWriteTime(), so that one
// template can serve all five. Times are texts of content/records/write_time.h.
namespace orvale {

// The position is the kind's number.
inline constexpr std::array<std::string_view, 3> kSpriteKinds = {"Simple", "Sliced", "Tiled"};
inline constexpr std::array<std::string_view, 2> kSoundKinds = {"Sounds", "Clips"};

// The values of a texture's filter mode; any other leaves the default filter.
inline constexpr int kPointFilter = 0;
inline constexpr int kBilinearFilter = 1;
inline constexpr int kTrilinearFilter = 2;

struct JsonPlot {
    std::string plot_name;
    std::string plot_lastWriteTime;

    static constexpr std::string_view kFolder = ScenarioLayout::kPlots;
    std::string FileName() const { return plot_name + ".json"; }
    std::string& LastWriteTime() { return plot_lastWriteTime; }
    const std::string& LastWriteTime() const { return plot_lastWriteTime; }

    ORVALE_JSON_FIELDS(plot_name, plot_lastWriteTime);
};

struct JsonSprite {
    std::string sprite_name;
    std::string sprite_lastWriteTime;
    SpriteSetting sprite_setting;
    std::string sprite_kind;

    static constexpr std::string_view kFolder = ScenarioLayout::kSprites;
    std::string FileName() const { return sprite_name; }
    std::string& LastWriteTime() { return sprite_lastWriteTime; }
    const std::string& LastWriteTime() const { return sprite_lastWriteTime; }

    ORVALE_JSON_FIELDS(sprite_name, sprite_lastWriteTime, sprite_setting, sprite_kind);
};

// A picture for the 360-degree sphere.
struct JsonTexture {
    std::string texture_name;
    std::string texture_lastWriteTime;
    int texture_width = 0;
    int texture_height = 0;
    int texture_filterMode = 0;

    static constexpr std::string_view kFolder = ScenarioLayout::kTextures;
    std::string FileName() const { return texture_name; }
    std::string& LastWriteTime() { return texture_lastWriteTime; }
    const std::string& LastWriteTime() const { return texture_lastWriteTime; }

    ORVALE_JSON_FIELDS(texture_name, texture_lastWriteTime, texture_width, texture_height, texture_filterMode);
};

struct JsonSound {
    std::string sound_name;
    std::string sound_lastWriteTime;
    // What plots call it when its kind is "Sounds"; a clip goes by its file name.
    std::string sound_id;
    std::string sound_kind;

    static constexpr std::string_view kFolder = ScenarioLayout::kSounds;
    std::string FileName() const { return sound_name; }
    std::string& LastWriteTime() { return sound_lastWriteTime; }
    const std::string& LastWriteTime() const { return sound_lastWriteTime; }

    ORVALE_JSON_FIELDS(sound_name, sound_lastWriteTime, sound_id, sound_kind);
};

struct JsonMovie {
    std::string movie_name;
    std::string movie_id;
    std::string movie_lastWriteTime;
    // The streams' own addresses, for the source `Other`.
    std::string movie_path;
    std::string movie_path2D;
    DownloadURL url_2d = DownloadURL::S3_Bucket;
    DownloadURL url_pano = DownloadURL::S3_Bucket;

    static constexpr std::string_view kFolder = ScenarioLayout::kMovies;
    std::string FileName() const { return movie_name; }
    std::string& LastWriteTime() { return movie_lastWriteTime; }
    const std::string& LastWriteTime() const { return movie_lastWriteTime; }

    ORVALE_JSON_FIELDS(movie_name, movie_id, movie_lastWriteTime, movie_path, movie_path2D, url_2d, url_pano);
};

struct JsonResource {
    // The first plot starts the scenario.
    std::vector<JsonPlot> plots;
    std::vector<JsonSprite> sprites;
    std::vector<JsonTexture> textures;
    std::vector<JsonSound> sounds;
    std::vector<JsonMovie> movies;

    ORVALE_JSON_FIELDS(plots, sprites, textures, sounds, movies);

    // Calls `visit` with each of the five lists.
    void ForEachKind(auto visit) {
        std::apply([&](auto&... lists) { (visit(lists), ...); }, JsonFields());
    }
    void ForEachKind(auto visit) const {
        std::apply([&](const auto&... lists) { (visit(lists), ...); }, JsonFields());
    }
};

}  // namespace orvale

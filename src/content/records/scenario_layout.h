#pragma once

#include <array>
#include <string_view>

// The names inside a scenario's folder. They are the same on the device, in the bucket and on a LAN content server.
namespace orvale::ScenarioLayout {

inline constexpr std::string_view kResourceList = "resources.json";
inline constexpr std::string_view kPlotKeys = "PlotKey.json";

inline constexpr std::string_view kPlots = "[plot]";
inline constexpr std::string_view kSprites = "[sprite]";
inline constexpr std::string_view kTextures = "[texture]";
inline constexpr std::string_view kSounds = "[sound]";
inline constexpr std::string_view kMovies = "[movie]";
inline constexpr std::string_view kPanoramas = "[pano]";
inline constexpr std::array kKindFolders = {kPlots, kSprites, kTextures, kSounds, kMovies, kPanoramas};

// What the bucket keys of scenario content and of the users' scenario lists begin with.
inline constexpr std::string_view kScenarioRoot = "Scenarios/";
inline constexpr std::string_view kScenarioListRoot = "ScenarioList/";

}  // namespace orvale::ScenarioLayout

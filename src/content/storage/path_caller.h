#pragma once

#include <filesystem>

// The application's folder tree under the active storage. Nothing is created here. The getters that begin with "Get"
// give the folder of the environment `Settings::Env`.
namespace orvale::PathCaller {

// Follows a change of the active storage. Files that were written before stay where they are.
void UpdatePath();

std::filesystem::path BasePath();

std::filesystem::path ScenarioListPath();
std::filesystem::path GetScenarioListPath();

std::filesystem::path DownloadPath();
std::filesystem::path ScenarioDownloadPath();
std::filesystem::path GetScenarioDownloadPath();
std::filesystem::path ContentsMarkerPath();

std::filesystem::path UploadPath();
std::filesystem::path ScenarioUploadPath();

std::filesystem::path EditPath();
std::filesystem::path ScenarioEditPath();
std::filesystem::path ThemeEditPath();

std::filesystem::path AccountDataPath();
std::filesystem::path GetAccountDataPath();

std::filesystem::path TextLogPath();
std::filesystem::path GetTextLog();

}  // namespace orvale::PathCaller

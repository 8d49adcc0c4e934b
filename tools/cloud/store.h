#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "content/records/scenario.h"

namespace orvale::cloud {

// The files of the stand-in's folder. Names from outside are refused when they would lead out of their place.
class Store {
public:
    explicit Store(std::filesystem::path folder) : folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder; }
    std::filesystem::path Bucket() const { return folder / "bucket"; }
    // What the streaming service offers, to anyone.
    std::filesystem::path Service() const { return folder / "service"; }

    Result<std::filesystem::path> Object(std::string_view key) const;
    Result<std::filesystem::path> ScenarioFolder(const JsonScenario& scenario) const;
    Result<std::filesystem::path> ScenarioList(std::string_view user) const;
    // `content` is a category path and a scenario id.
    Result<std::filesystem::path> Markers(std::string_view user, std::string_view content) const;

    // In whichever category it lies.
    std::optional<std::filesystem::path> FindScenarioFolder(std::string_view id) const;
    std::optional<JsonScenario> FindScenario(std::string_view id) const;

private:
    std::filesystem::path folder;
};

// The user whose markers serve everyone without their own.
inline constexpr std::string_view kDefaultMarkerUser = "default";

std::string ScenarioListKey(std::string_view user);

}  // namespace orvale::cloud

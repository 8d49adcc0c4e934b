#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/core/json_record.h"

namespace orvale {

struct JsonScenarioCategory {
    std::string id;
    std::string showName;

    bool operator==(const JsonScenarioCategory&) const = default;
    ORVALE_JSON_FIELDS(id, showName);
};

// A panel layout for the projection of the trainer's screen. It counts only with a width and a height above 0.
struct JsonProjectionData {
    int width = 0;
    int height = 0;
    int xPos = 0;
    int yPos = 0;
    int zPos = 0;
    float alpha = 1;
    std::string kind;
    float xRot = 0;
    float yRot = 0;
    bool isFrame = false;
    bool isTransparent = false;
    bool isPullOutBackground = false;

    ORVALE_JSON_FIELDS(width, height, xPos, yPos, zPos, alpha, kind, xRot, yRot, isFrame, isTransparent,
                       isPullOutBackground);
};

// A catalogue entry, the record in a scenario's folder, and the course server's answer about a content.
struct JsonScenario {
    // The course server's answer carries the whole record, not only the course position.
    bool isSuccessGetS3Scenario = false;
    std::string id;
    std::string name;
    std::string credentials;
    int versionID = 0;
    // Outermost first.
    std::vector<JsonScenarioCategory> categories;
    bool isDownloadMovie = false;
    std::vector<std::string> compatibleQualityModes;
    std::optional<JsonProjectionData> fixedEightSide;
    std::optional<JsonProjectionData> freeUnique;

    // Filled by the course server only.
    int playCount = 0;
    std::string lesson;
    std::string content;
    std::string category;
    std::string bind;

    ORVALE_JSON_FIELDS(isSuccessGetS3Scenario, id, name, credentials, versionID, categories, isDownloadMovie,
                       compatibleQualityModes, fixedEightSide, freeUnique, playCount, lesson, content, category, bind);
};

struct JsonScenarioList {
    std::vector<JsonScenario> scenarios;

    ORVALE_JSON_FIELDS(scenarios);
};

namespace ScenarioCategory {

inline constexpr std::string_view NONE_ID = "NoCategory";
inline constexpr std::string_view NONE_NAME = "カテゴリ無し";
inline const JsonScenarioCategory NONE_CATEGORY{std::string(NONE_ID), std::string(NONE_NAME)};

// The category path, "a/b/" or "NoCategory/": the prefix of the scenario's folder, bucket keys and status key. The ids
// in it come from outside, so it is not fit to be a path as it stands; see content/storage/scenario_folder.h.
std::string CategoryPath(const JsonScenario& scenario);

}  // namespace ScenarioCategory

}  // namespace orvale

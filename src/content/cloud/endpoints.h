#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace orvale {

// The keys of a `[cloud.<environment>]` table, besides "bucket".
inline constexpr auto kEndpointEntries = std::to_array<std::string_view>({
    "get_user_test",        "S3_Access",
    "RoomCreated",          "CollectErrorLog",
    "ScenarioSelected",     "ThemeResourceUrlList",
    "ThumbnailGet",         "DirectS3BucketURL",
    "DirectQuillmarURL",    "DirectP2PURL",
    "Contents_Play_Info_2", "MarkerRecord",
    "MarkerRead",           "AccountDataSelect",
    "MonthlyLimit",         "DailyLimit",
    "SelfmodeHistory",      "ContentsProgress",
    "RefreshDestination",   "PostQuestionData",
    "GetQuestionData",      "UpdateNextContents",
    "ExchangeNextContents", "SigninPage",
    "WebGLClientAppPage",   "get_S3_resource",
    "S3_Access_Limit",      "test_1006",
});

// One environment of the cloud. Every endpoint may sit on a host of its own, so each has a full URL.
struct CloudEndpoints {
    std::string bucket;
    // By entry name.
    std::map<std::string, std::string, std::less<>> urls;

    // Empty for an entry that was left out.
    std::string Url(std::string_view entry) const {
        const auto found = urls.find(entry);
        return found == urls.end() ? std::string() : found->second;
    }
};

// The endpoint table. Only the environment in use needs values.
struct URL {
    CloudEndpoints DEV;
    CloudEndpoints PROD;
};

}  // namespace orvale

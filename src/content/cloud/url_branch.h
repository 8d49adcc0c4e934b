#pragma once

#include <string>
#include <string_view>

#include "content/cloud/endpoints.h"

// The URL of each endpoint in the environment `Settings::Env`. Call them as functions: `URLBranch::GetS3Access()`.
namespace orvale::URLBranch {

// Called once at start-up, with the configured table.
void Configure(URL table);

struct Getter {
    std::string_view entry;
    // Names the getter in the log when the environment is unknown; the URL is then empty.
    std::string_view errorName;

    std::string operator()() const;
};

inline constexpr Getter GetUserTest{"get_user_test", "GetUserTest"};
inline constexpr Getter GetS3Access{"S3_Access", "GetS3Access"};
inline constexpr Getter GetRoomCreated{"RoomCreated", "GetRoomCreated"};
inline constexpr Getter GetCollectErrorLog{"CollectErrorLog", "GetCollectErrorLog"};
inline constexpr Getter GetScenarioSelected{"ScenarioSelected", "GetScenarioSelected"};
inline constexpr Getter GetThemeResourceUrlList{"ThemeResourceUrlList", "GetThemeResourceUrlList"};
inline constexpr Getter GetThumbnail{"ThumbnailGet", "ThumbnailGet"};
inline constexpr Getter GetDirectS3BucketURL{"DirectS3BucketURL", "GetDirectS3BucketURL"};
inline constexpr Getter GetPlayInfo{"Contents_Play_Info_2", "GetContentsPlayInfo"};
inline constexpr Getter GetMarkerRecord{"MarkerRecord", "MarkerRecord"};
inline constexpr Getter MarkerRead{"MarkerRead", "MarkerRead"};
inline constexpr Getter AccountDataSelect{"AccountDataSelect", "AccountDataSelect"};
inline constexpr Getter MonthlyLimit{"MonthlyLimit", "MonthlyLimit"};
inline constexpr Getter DailyLimit{"DailyLimit", "DailyLimit"};
inline constexpr Getter SelfmodeHistory{"SelfmodeHistory", "SelfmodeHistory"};
inline constexpr Getter ContentsProgress{"ContentsProgress", "ContentsProgress"};
inline constexpr Getter PostQuestionData{"PostQuestionData", "PostQuestionData"};
inline constexpr Getter GetQuestionData{"GetQuestionData", "GetQuestionData"};
inline constexpr Getter UpdateNextContents{"UpdateNextContents", "UpdateNextContents"};
inline constexpr Getter ExchangeNextContents{"ExchangeNextContents", "ExchangeNextContents"};
inline constexpr Getter GetSinginPageURL{"SigninPage", "GetSigninPageURL"};
inline constexpr Getter GetWebGLClientAppPageURL{"WebGLClientAppPage", "GetWebGLClientAppPageURL"};
inline constexpr Getter GetS3Resource{"get_S3_resource", "GetS3Resource"};
inline constexpr Getter GetS3AccessLimit{"S3_Access_Limit", "GetS3AccessLimit"};
inline constexpr Getter GetTest1006{"test_1006", "GetTest1006"};

// Exists in development only.
std::string RefreshDestination();
// One URL serves both environments.
std::string GetDirectQuillmarURL();
// Always empty: the LAN's content server is known only once a trainer is found.
std::string GetDirectP2PURL();

}  // namespace orvale::URLBranch

namespace orvale::AWSSettings {

std::string GetBucketName();

}  // namespace orvale::AWSSettings

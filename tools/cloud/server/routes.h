#pragma once

#include <string_view>

// A route is the segment that follows kCloudPrefix: the name of an endpoint entry, or one of these.
namespace orvale::cloud {

inline constexpr std::string_view kCloudPrefix = "/cloud/";

inline constexpr std::string_view kProbeRoute = "probe";
// Temporary URLs.
inline constexpr std::string_view kObjectRoute = "object";
// The streams of the bucket, and those of the streaming service.
inline constexpr std::string_view kBucketRoute = "DirectS3BucketURL";
inline constexpr std::string_view kServiceRoute = "DirectQuillmarURL";
// Whatever lies outside kCloudPrefix: the LAN content server.
inline constexpr std::string_view kLanRoute = "lan";

}  // namespace orvale::cloud

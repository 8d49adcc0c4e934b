#include "content/cloud/url_branch.h"

#include <gtest/gtest.h>

#include "engine/settings/settings.h"
#include "runtime/core/log.h"
#include "tests/support/test_world.h"

namespace orvale {
namespace {

TEST(URLBranch, FollowsTheEnvironment) {
    const TestWorld world;
    URLBranch::Configure(
        {.DEV = {"dev-bucket",
                 {{"S3_Access", "dev"}, {"RefreshDestination", "refresh"}, {"DirectQuillmarURL", "both"}}},
         .PROD = {"prod-bucket", {{"S3_Access", "prod"}, {"RefreshDestination", "unused"}}}});
    const auto readIn = [](Constants::ENV environment) {
        Settings::Get().Env = environment;
        return fmt::format("{}|{}|{}|{}|{}", AWSSettings::GetBucketName(), URLBranch::GetS3Access(),
                           URLBranch::GetDirectQuillmarURL(), URLBranch::RefreshDestination(),
                           URLBranch::GetPlayInfo());
    };
    std::set<std::string> errors;
    const Log::Tap tap([&](Log::Level, std::string_view line) { errors.emplace(line); });

    EXPECT_EQ(readIn(Constants::ENV::PROD), "prod-bucket|prod|both||");
    EXPECT_EQ(readIn(Constants::ENV::DEV), "dev-bucket|dev|both|refresh|");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(readIn(static_cast<Constants::ENV>(7)), "dev-bucket||both||");
    EXPECT_TRUE(errors.contains("URL-ERROR : GetContentsPlayInfo"));
}

}  // namespace
}  // namespace orvale

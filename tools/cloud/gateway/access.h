#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "tools/cloud/gateway/context.h"

// Tokens and temporary URLs. Both are signed rather than remembered, so they outlast a restart.
namespace orvale::cloud {

inline constexpr std::chrono::hours kTokenLifetime{24};
inline constexpr std::chrono::minutes kTemporaryUrlLifetime{15};

std::string IssueToken(const Context& context, std::string_view user);
// The user, when the token is genuine and has not expired.
std::optional<std::string> BearerOf(const Context& context, std::string_view token);

std::string TemporaryUrl(const Context& context, std::string_view key);
bool GrantsAccess(const Context& context, std::string_view key, const Fields& query);

}  // namespace orvale::cloud

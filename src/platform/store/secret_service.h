#pragma once

#include <string>

#include "runtime/core/result.h"

// One text for each `owner` in the desktop's keyring. A call fails when no Secret Service answers within a second.
namespace orvale {

// Empty when nothing is stored.
Result<std::string> ReadFromSecretService(const std::string& owner);
Result<> WriteToSecretService(const std::string& owner, const std::string& text);

}  // namespace orvale

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/result.h"

// A text that is encrypted under a random key of this installation. The key lies beside the file, with the extension
// ".key"; only their owner can read either.
namespace orvale {

Result<std::string> ReadSealedFile(const std::filesystem::path& file);
Result<> WriteSealedFile(const std::filesystem::path& file, std::string_view text);

}  // namespace orvale

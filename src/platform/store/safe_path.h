#pragma once

#include <filesystem>
#include <string_view>

#include "runtime/core/result.h"

namespace orvale {

enum class PathForm {
    // One file or folder name: a "/" is refused.
    SingleName,
    // Names divided by "/". Leading, trailing and doubled separators are dropped.
    Relative,
};

// The one way in which a name from a server or a peer becomes a path. The result lies strictly below `folder`:
// ".", "..", a NUL and text that holds no name at all are refused.
Result<std::filesystem::path> SafePath(const std::filesystem::path& folder, std::string_view name,
                                       PathForm form = PathForm::SingleName);

}  // namespace orvale

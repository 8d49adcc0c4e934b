#pragma once

#include <memory>

#include "runtime/core/result.h"
#include "runtime/ui/typeface.h"

namespace orvale {

// Noto Sans CJK JP, or the nearest installed font; a character that it lacks comes from any font that has it. Fails
// only where there is no font at all.
Result<std::unique_ptr<Typeface>> OpenSystemTypeface();

}  // namespace orvale

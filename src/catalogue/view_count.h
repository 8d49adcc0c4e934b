#pragma once

#include <string>

#include "runtime/scene/routine.h"

namespace orvale::UpdateViewCount {

enum class UPDATETYPE { inc = 2 };

// Tells the cloud that the content was watched to its end. A failure is logged and forgotten. Start it on an object
// that stays active.
Routine UpdateViewCountInc(std::string account, std::string content_name);

}  // namespace orvale::UpdateViewCount

#pragma once

// Headers that nearly every source file needs and that are slow to parse.
#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <coroutine>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include "runtime/core/json_record.h"
#include "runtime/core/log.h"
#include "runtime/core/ordered_map.h"
#include "runtime/scene/singleton.h"
#include "runtime/ui/widgets.h"

#pragma once

#include <functional>

#include "runtime/scene/node.h"

namespace orvale::inline AppExtensions::SceneObjectUtility {

// A sibling of `original` with its name and local placement, filled by `build`, the template that it was made from.
Node& Clone(const Node& original, const std::function<void(Node&)>& build);

}  // namespace orvale::inline AppExtensions::SceneObjectUtility

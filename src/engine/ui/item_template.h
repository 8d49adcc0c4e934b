#pragma once

#include <functional>

namespace orvale {
class Node;
}

namespace orvale::inline BV::inline Tessaryn {

class UIItem;

// Builds a new item under the given node.
using ItemTemplate = std::function<UIItem&(Node& parent)>;

}  // namespace orvale::inline BV::inline Tessaryn

#pragma once

#include <string>
#include <vector>

#include "runtime/scene/node.h"

namespace orvale::inline BV::inline Tessaryn {

// Lists the content packages that a scene offers. Selecting one leaves the resource registry as it is.
class Package : public Component {
public:
    struct Entry {
        std::string company;
        std::string product;
        Ref<Node> innerResourcesManager;
        bool selected = false;
    };

    // Marks the entry at `target` alone; nothing when `target` lies past the last.
    void Execute() {
        if (target >= std::ssize(values)) return;
        for (int index = 0; Entry & entry : values) entry.selected = index++ == target;
    }

    std::vector<Entry> values;
    int target = 0;
};

}  // namespace orvale::inline BV::inline Tessaryn

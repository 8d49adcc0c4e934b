#pragma once

#include <set>
#include <string>

#include "runtime/scene/component.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

// Named flags that a derived component turns into a look. They keep their values while it is hidden.
class UIAnimator : public Component {
public:
    void SetBool(const std::string& name, bool value) { Assign(booleans, name, value); }
    bool GetBool(const std::string& name) const { return booleans.contains(name); }

    // A trigger stays set until it is taken or reset.
    void SetTrigger(const std::string& name, bool value) { Assign(triggers, name, value); }
    bool TakeTrigger(const std::string& name) { return triggers.erase(name) > 0; }

private:
    static void Assign(std::set<std::string>& names, const std::string& name, bool value) {
        if (value) {
            names.insert(name);
        } else {
            names.erase(name);
        }
    }

    std::set<std::string> booleans;
    std::set<std::string> triggers;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC

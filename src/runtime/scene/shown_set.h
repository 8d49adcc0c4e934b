#pragma once

#include <list>

#include "runtime/scene/world.h"

namespace orvale {

// The base of a kind of component whose shown members are needed in every frame, without a walk of the tree.
// A derived class that overrides OnShown or OnHidden calls these.
template <class T>
class ShownSet : public Component {
public:
    // In the order they were shown.
    static const std::list<T*>& All() { return State<Members>().list; }

protected:
    void OnShown() override {
        auto& list = State<Members>().list;
        place = list.insert(list.end(), static_cast<T*>(this));
    }
    void OnHidden(HideReason) override { State<Members>().list.erase(place); }

private:
    struct Members {
        std::list<T*> list;
    };

    typename std::list<T*>::iterator place;
};

}  // namespace orvale

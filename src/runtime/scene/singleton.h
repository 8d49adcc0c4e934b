#pragma once

#include <string>
#include <utility>

#include "runtime/scene/world.h"

namespace orvale {

// The base of a component that exists once in a world. The first registers as it is added, before its OnCreate; a later
// copy gets no hook, and its node is switched off and destroyed.
template <class T, class Base = Component>
class Singleton : public Base {
public:
    using Base::Base;

    // None before the component is added and after it is destroyed.
    static T* Instance() { return static_cast<T*>(State<Registration>().instance.Get()); }

protected:
    // For a service that is made on first use: the instance, added to a new node of that name while there is none.
    static T& InstanceOrCreate(std::string nodeName) {
        if (T* present = Instance()) return *present;
        return Node::Create(std::move(nodeName)).template Add<T>();
    }

private:
    struct Registration {
        Ref<Singleton> instance;
    };

    bool Admit() final {
        Ref<Singleton>& instance = State<Registration>().instance;
        if (instance && !instance->GetNode().Doomed()) return false;
        instance = this;
        return true;
    }
};

}  // namespace orvale

#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "runtime/core/contract.h"

namespace orvale {

// Something that a Ref can point at and that can own a subscription.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { Expire(); }

    bool Alive() const { return *alive; }

protected:
    // Empties every Ref ahead of the destructor.
    void Expire() { *alive = false; }

private:
    template <class T>
    friend class Ref;

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// A reference that does not own, and reads as empty once its target is destroyed. It may be copied on any thread, but
// is read on the main loop only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : target(object), alive(object ? static_cast<const Object*>(object)->alive : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return alive && *alive ? target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        ORVALE_ASSERT(Get() != nullptr);
        return target;
    }

    // True when it once had a target and that is gone.
    bool Expired() const { return alive && !*alive; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* target = nullptr;
    std::shared_ptr<bool> alive;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace orvale

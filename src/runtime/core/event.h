#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/object.h"

namespace orvale {

// Calls its handlers in the order they subscribed. A handler may subscribe, unsubscribe, raise the event again or
// destroy it; one that subscribes during a raise is first called by the next.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    // The subscription ends with its owner.
    void Subscribe(const Object& owner, Handler handler) { Add(&owner, std::move(handler)); }
    // The subscription lasts as long as the event.
    void Subscribe(Handler handler) { Add(nullptr, std::move(handler)); }

    void Unsubscribe(const Object& owner) {
        End([&](const Subscription& subscription) { return subscription.owner == &owner; });
    }
    void Clear() {
        End([](const Subscription&) { return true; });
    }
    bool Empty() const {
        return !list || std::ranges::none_of(list->entries, [](const auto& entry) { return entry->Live(); });
    }

    void Raise(Args... args) const {
        if (!list) return;
        const Raising raising(list);
        const auto& entries = raising.list->entries;
        for (std::size_t i = 0, count = entries.size(); i < count; ++i) {
            if (entries[i]->Live()) entries[i]->handler(args...);
        }
    }

private:
    struct Subscription {
        Ref<const Object> owner;
        Handler handler;
        bool ended = false;

        bool Live() const { return !ended && !owner.Expired(); }
    };

    struct List {
        std::vector<std::unique_ptr<Subscription>> entries;
        int raises = 0;

        void Sweep() {
            if (raises == 0) std::erase_if(entries, [](const auto& entry) { return !entry->Live(); });
        }
    };

    // Keeps the list alive and its indices stable while handlers run.
    struct Raising {
        explicit Raising(std::shared_ptr<List> raised) : list(std::move(raised)) { ++list->raises; }
        ~Raising() {
            --list->raises;
            list->Sweep();
        }
        std::shared_ptr<List> list;
    };

    void Add(const Object* owner, Handler handler) {
        if (!handler) return;
        if (!list) list = std::make_shared<List>();
        if (list->entries.size() == list->entries.capacity()) list->Sweep();
        list->entries.push_back(std::make_unique<Subscription>(Subscription{owner, std::move(handler)}));
    }

    template <class Predicate>
    void End(Predicate matches) {
        if (!list) return;
        for (auto& entry : list->entries) entry->ended |= matches(*entry);
        list->Sweep();
    }

    std::shared_ptr<List> list;
};

}  // namespace orvale

/*
 * Queues scene loads and unloads and carries them out in the order asked. Each loaded scene is a
 * top node in a list that begins with the active scene; replacing or unloading one destroys its
 * roots, parks the top in a second list and raises the events. Orders given by hooks, builders or
 * handlers meanwhile wait for the next call of CarryOutOrders.
 */
#include "runtime/scene/scene_manager.h"

#include <algorithm>

#include "runtime/core/guarded.h"
#include "runtime/scene/world.h"

namespace orvale {

SceneManager::SceneManager() : kept(new Node("")) {
    // Current and ActiveName read the first entry, so the list needs one from the start.
    loaded.emplace_back(new Node(""));
}

void SceneManager::Register(std::string name, Builder builder) {
    builders[std::move(name)] = std::move(builder);
}

bool SceneManager::Load(const std::string& name, LoadMode mode) {
    const auto registered = builders.find(name);
    Builder builder = registered != builders.end() ? registered->second : finder ? finder(name) : nullptr;
    if (!builder) {
        Log::Error("There is no scene \"{}\"", name);
        return false;
    }
    if (mode == LoadMode::Single) orders.clear();
    orders.push_back({name, mode, std::move(builder)});
    return true;
}

bool SceneManager::Unload(const std::string& name) {
    // The search skips the active scene, and an additive load still in the queue does not count as
    // known.
    const bool known =
        std::any_of(loaded.begin() + 1, loaded.end(), [&](const auto& top) { return top->Name() == name; });
    if (known) orders.push_back({name, LoadMode::Additive, nullptr});
    return known;
}

bool SceneManager::IsLoaded(std::string_view name) const {
    return std::ranges::any_of(loaded, [name](const auto& top) { return top->Name() == name; });
}

std::vector<Node*> SceneManager::Roots(std::string_view sceneName) const {
    const auto top = std::ranges::find(loaded, sceneName, &Node::Name);
    return top != loaded.end() ? (*top)->Children() : std::vector<Node*>();
}

Node* SceneManager::Find(std::string_view name, Lookup lookup) const {
    for (Node* top : Tops()) {
        if (Node* found = top->Find(name, lookup)) return found;
    }
    return nullptr;
}

std::vector<Node*> SceneManager::Tops() const {
    std::vector<Node*> tops;
    tops.reserve(loaded.size() + 1);
    for (const auto& top : loaded) tops.push_back(top.get());
    // Must stay last: LoadNow drops the final entry to spare the kept nodes.
    tops.push_back(kept.get());
    return tops;
}

void SceneManager::CarryOutOrders() {
    // Frees the tops that the previous call parked; those parked below last until the next one.
    unloaded.clear();
    for (const Order& order : std::exchange(orders, {})) {
        Guarded("a scene change", [&] { order.builder ? LoadNow(order) : UnloadNow(order.name); });
    }
}

void SceneManager::LoadNow(const Order& order) {
    // With an unload and then an additive load in one batch, this is 1 and so is the size below,
    // so OnUnloaded is not raised twice.
    const std::size_t firstReplaced = unloaded.size();
    if (order.mode == LoadMode::Single) {
        std::vector<Node*> tops = Tops();
        tops.pop_back();
        Empty(tops, HideReason::SceneUnloaded);
        std::ranges::move(loaded, std::back_inserter(unloaded));
        loaded.clear();
    }
    // Added before the events, so that their handlers find an active scene after a single load
    // too.
    building = loaded.emplace_back(new Node(order.name)).get();
    for (std::size_t i = firstReplaced; i < unloaded.size(); ++i) {
        if (!unloaded[i]->Name().empty()) OnUnloaded.Raise(unloaded[i]->Name());
    }
    Guarded("a scene's builder", order.builder);
    building = nullptr;
    OnLoaded.Raise(order.name, order.mode);
}

void SceneManager::UnloadNow(const std::string& name) {
    const auto top =
        std::find_if(loaded.begin() + 1, loaded.end(), [&](const auto& each) { return each->Name() == name; });
    // An unload asked for twice may find nothing the second time.
    if (top == loaded.end()) return;
    Empty({top->get()}, HideReason::SceneUnloaded);
    unloaded.push_back(std::move(*top));
    loaded.erase(top);
    OnUnloaded.Raise(name);
}

// Hooks may create new roots as the old ones go; those go too.
void SceneManager::Empty(const std::vector<Node*>& tops, HideReason reason) {
    // If round 0 destroys three roots and a hook adds one, round 1 destroys that and round 2 finds
    // none. Hooks that add roots every time fail the assertion at round 100.
    constexpr int kMostRounds = 100;
    for (int round = 0;; ++round) {
        std::vector<Node*> roots;
        for (const Node* top : tops) std::ranges::copy(top->Children(), std::back_inserter(roots));
        if (roots.empty()) return;
        ORVALE_ASSERT(round < kMostRounds);
        World::Current().Life().Destroy(roots, reason);
    }
}

}  // namespace orvale

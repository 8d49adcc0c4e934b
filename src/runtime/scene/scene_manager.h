#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/event.h"
#include "runtime/scene/node.h"

namespace orvale {

enum class LoadMode { Single, Additive };

// A world's scenes. Loads and unloads are asked for at any time and happen at the end of the frame.
class SceneManager {
public:
    // Builds a scene's nodes with Node::Create.
    using Builder = std::function<void()>;

    SceneManager();

    void Register(std::string name, Builder builder);
    // Asked for a name that is not registered; it returns an empty builder when there is no such scene.
    void SetFinder(std::function<Builder(const std::string& name)> value) { finder = std::move(value); }

    // False, with a line in the log, for an unknown name. A single load replaces every scene, and outdates whatever
    // was asked for before it.
    bool Load(const std::string& name, LoadMode mode = LoadMode::Single);
    // Only for a scene that was loaded additively; false for any other name.
    bool Unload(const std::string& name);

    // The scene of the last single load; "" before the first.
    const std::string& ActiveName() const { return loaded.front()->Name(); }
    bool IsLoaded(std::string_view name) const;
    // In order; none for a scene that is not loaded.
    std::vector<Node*> Roots(std::string_view sceneName) const;

    // Look-ups over the loaded scenes, then over the nodes kept across scenes.
    Node* Find(std::string_view name, Lookup lookup = Lookup::ActiveOnly) const;
    template <class T>
    T* Find(Lookup lookup = Lookup::ActiveOnly) const {
        for (Node* top : Tops()) {
            if (T* found = top->Find<T>(lookup)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(Lookup lookup = Lookup::ActiveOnly) const {
        std::vector<T*> found;
        for (Node* top : Tops()) std::ranges::copy(top->FindAll<T>(lookup), std::back_inserter(found));
        return found;
    }

    Event<const std::string&, LoadMode> OnLoaded;
    Event<const std::string&> OnUnloaded;

private:
    friend class Node;
    friend class World;

    // An unload when there is no builder.
    struct Order {
        std::string name;
        LoadMode mode;
        Builder builder;
    };

    Node& Current() const { return building ? *building : *loaded.front(); }
    Node& Kept() const { return *kept; }
    std::vector<Node*> Tops() const;

    void CarryOutOrders();
    void LoadNow(const Order& order);
    void UnloadNow(const std::string& name);
    static void Empty(const std::vector<Node*>& tops, HideReason reason);

    std::map<std::string, Builder> builders;
    std::function<Builder(const std::string&)> finder;
    std::vector<Order> orders;
    // The scenes' top nodes, named after them; the active scene is the first.
    std::vector<std::unique_ptr<Node>> loaded;
    std::unique_ptr<Node> kept;
    Node* building = nullptr;
    // Tops of unloaded scenes; their destroyed children still point at them until the frame ends.
    std::vector<std::unique_ptr<Node>> unloaded;
};

}  // namespace orvale

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/geometry.h"
#include "runtime/scene/component.h"

namespace orvale {

enum class Lookup { ActiveOnly, IncludeInactive };
// What a node keeps when it changes parent.
enum class Keep { LocalPlacement, WorldPlacement };
// Where a node's coordinates apply: in the scene, or flat on the window.
enum class Space { World, Screen };

// A named place in the scene tree that carries components. The tree owns its nodes. A destroyed node or component
// stays in memory until the frame ends; keep a Ref to anything that may go before you do.
class Node final : public Object {
public:
    // A root of the active scene, or of the scene being built.
    static Node& Create(std::string name);
    Node& AddChild(std::string name);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // Destroys the node and all below it at the end of the frame. Asking twice is harmless.
    void Destroy();
    void DestroyNow();
    void DestroyChildren();
    // Whether its destruction, or an ancestor's, has been asked for.
    bool Doomed() const;
    // Makes it a root that no scene load destroys.
    void KeepAcrossScenes();

    // A node is active when it and all its ancestors are switched on.
    bool Active() const { return active; }
    bool ActiveSelf() const { return activeSelf; }
    void SetActive(bool value);

    // None for a root.
    Node* Parent() const { return parent && parent->parent ? parent : nullptr; }
    // Makes it the last child, or a root for none. A move below itself is ignored.
    void SetParent(Node* newParent, Keep keep = Keep::LocalPlacement);
    bool IsWithin(const Node& ancestor) const;
    Node* FirstChild() const { return firstChild; }
    Node* NextSibling() const { return nextSibling; }
    std::vector<Node*> Children() const;

    template <std::derived_from<Component> T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), Component::StepsTakenBy<T>());
        return added;
    }
    template <class T>
    T* Get() const {
        for (const auto& component : components) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    template <class T>
    T& GetOrAdd() {
        T* present = Get<T>();
        return present ? *present : Add<T>();
    }

    // Look-ups go depth first and begin with this node.
    Node* Find(std::string_view wanted, Lookup lookup = Lookup::ActiveOnly);
    template <class T>
    T* Find(Lookup lookup = Lookup::ActiveOnly) {
        Node* holder = Search(lookup, [](Node& node) { return node.Get<T>() != nullptr; });
        return holder ? holder->Get<T>() : nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(Lookup lookup = Lookup::ActiveOnly) {
        std::vector<T*> found;
        Search(lookup, [&](Node& node) {
            for (const auto& component : node.components) {
                if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
            }
            return false;
        });
        return found;
    }
    template <class T>
    T* FindInParents() const {
        for (const Node* node = this; node; node = node->parent) {
            if (T* match = node->Get<T>()) return match;
        }
        return nullptr;
    }
    // The first node that `matches`, which must leave the tree as it is.
    template <class Predicate>
    Node* Search(Lookup lookup, Predicate matches) {
        for (Node* node = this; node;) {
            const bool seen = node->active || lookup == Lookup::IncludeInactive;
            if (seen && matches(*node)) return node;
            node = seen && node->firstChild ? node->firstChild : node->Following(*this);
        }
        return nullptr;
    }

    // The local position is that of the pivot, measured from the node's anchor point in its parent. Outside the UI,
    // where nodes have no size, that is simply the parent's origin.
    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalEuler() const { return ToEuler(localRotation); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 value) { Change(localPosition, value); }
    void SetLocalRotation(Quat value) { Change(localRotation, value); }
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 value) { Change(localScale, value); }

    const Mat4& WorldMatrix() const { return Placed().matrix; }
    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const { return Placed().rotation; }
    Vec3 Euler() const { return ToEuler(Rotation()); }
    // Exact unless a turned child sits under an unevenly scaled parent.
    Vec3 WorldScale() const { return Placed().scale; }
    Vec3 Forward() const { return Rotation() * kForward; }
    Ray ForwardRay() const { return {Position(), Forward()}; }
    void SetPosition(Vec3 value);
    void SetRotation(Quat value);
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    Vec3 ToWorld(Vec3 localPoint) const { return WorldMatrix() * Vec4(localPoint, 1); }
    Vec3 ToLocal(Vec3 worldPoint) const;

    // The rectangle, for UI. Anchors and the pivot are fractions from the lower left; all start at the centre. Where
    // the anchors lie apart, the node spans them and the size given to SetSize is added to that span.
    Vec2 Size() const { return Placed().size; }
    Rect LocalRect() const { return {-pivot * Size(), (1.f - pivot) * Size()}; }
    Rect Anchors() const { return anchors; }
    void SetSize(Vec2 value) { Change(extraSize, value); }
    void SetPivot(Vec2 value) { Change(pivot, value); }
    void SetAnchors(Vec2 min, Vec2 max) { Change(anchors, Rect{min, max}); }
    // Fills the parent's rectangle, less the margins.
    void Stretch(Insets margins = {});

    // Multiplies the opacity of all UI on this node and below it.
    float GroupOpacity() const { return groupOpacity; }
    void SetGroupOpacity(float value) { groupOpacity = value; }

    // Screen for a screen canvas and all below it.
    Space GetSpace() const;
    void SetSpace(Space value) { space = value; }

private:
    friend class Lifecycle;
    friend class Painter;
    friend class SceneManager;

    struct Placement {
        Mat4 matrix{1};
        Quat rotation = kNoRotation;
        Vec3 scale{1};
        Vec2 size{0};
    };

    explicit Node(std::string name) : name(std::move(name)) {}

    void Attach(std::unique_ptr<Component> component, std::array<bool, Component::kStepCount> steps);
    void Link(Node& newParent);
    void Unlink();
    // The next node of `top`'s tree after this one and all below it.
    Node* Following(const Node& top) const;
    void UpdateActivity();

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Displace();
    }
    void Displace();
    const Placement& Placed() const;
    Vec3 AnchorPoint() const;

    std::string name;
    // Each scene has a hidden top node, the only kind without a parent.
    Node* parent = nullptr;
    Node* firstChild = nullptr;
    Node* lastChild = nullptr;
    Node* previousSibling = nullptr;
    Node* nextSibling = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool active = true;
    bool doomed = false;
    bool dying = false;
    Space space = Space::World;
    float groupOpacity = 1;

    Vec3 localPosition{0};
    Quat localRotation = kNoRotation;
    Vec3 localScale{1};
    Rect anchors{Vec2(0.5f), Vec2(0.5f)};
    Vec2 pivot{0.5f};
    Vec2 extraSize{0};
    // When a node is displaced, so is everything below it.
    mutable bool displaced = true;
    mutable Placement placement;
};

}  // namespace orvale

/*
 * Holds the tree of nodes: its links, its activity and its placement in the world. Activity is
 * pushed down at once, and hooks run only after the tree is consistent. Placement is pulled
 * instead: a change marks the subtree as displaced, and Placed recomputes a node from its parent
 * when asked. Walks over a subtree follow the links in order, children before the next sibling,
 * without recursion.
 */
#include "runtime/scene/node.h"

#include "runtime/core/guarded.h"
#include "runtime/scene/world.h"

namespace orvale {

Node& Node::Create(std::string name) {
    return Scenes().Current().AddChild(std::move(name));
}

Node& Node::AddChild(std::string childName) {
    ORVALE_ASSERT(Alive());
    // The tree holds its nodes by plain pointers; Lifecycle::Bury later hands them to the
    // graveyard, which frees them.
    Node& child = *new Node(std::move(childName));
    child.Link(*this);
    // Set directly, as a new node has no components to tell.
    child.active = active;
    return child;
}

void Node::Destroy() {
    // Queued at most once, and destroyed when the world next clears its doomed nodes; DestroyNow
    // does not wait.
    if (!std::exchange(doomed, true)) World::Current().Life().Doom(*this);
}

void Node::DestroyNow() {
    World::Current().Life().Destroy({this}, HideReason::Destroyed);
}

void Node::DestroyChildren() {
    for (Node* child = firstChild; child; child = child->nextSibling) child->Destroy();
}

// A node below a doomed one counts as doomed too, though its own flag is not set.
bool Node::Doomed() const {
    return doomed || dying || (parent && parent->Doomed());
}

void Node::KeepAcrossScenes() {
    SetParent(&Scenes().Kept(), Keep::WorldPlacement);
}

void Node::SetActive(bool value) {
    activeSelf = value;
    UpdateActivity();
}

// The whole tree has its new activity before the first hook runs.
void Node::UpdateActivity() {
    std::vector<Component*> affected;
    for (Node* node = this; node;) {
        // Reads the parent, so this must not be called on a node without one.
        const bool wanted = node->activeSelf && !node->dying && node->parent->active;
        const bool changed = std::exchange(node->active, wanted) != wanted;
        if (changed) {
            for (const auto& component : node->components) affected.push_back(component.get());
        }
        // Where nothing changed, the subtree is skipped, since its activity depends on this
        // node's. A child switched off by itself thus hides its whole branch from the walk when
        // the parent goes inactive.
        node = changed && node->firstChild ? node->firstChild : node->Following(*this);
    }
    // A hook may destroy components further on in this list; their memory lasts until the end of
    // the frame, and UpdateShown finds nothing to do for them.
    for (Component* component : affected) component->UpdateShown(HideReason::Deactivated);
}

void Node::SetParent(Node* newParent, Keep keep) {
    Node& target = newParent ? *newParent : Scenes().Current();
    ORVALE_ASSERT(target.Alive());
    // Moving a node under itself or its own descendant would close a loop in the tree.
    if (dying || target.IsWithin(*this)) return;
    // A copy, since Placed returns a reference to the cache that the move makes stale.
    const Placement before = Placed();
    Unlink();
    Link(target);
    Displace();
    if (keep == Keep::WorldPlacement) {
        SetPosition(before.matrix[3]);
        SetRotation(before.rotation);
        const Vec3 inherited = target.WorldScale();
        // World scale 2 under a parent of scale 4 needs a local 0.5. A parent flattened on some
        // axis allows no such division, so the local scale stays as it was.
        if (inherited.x * inherited.y * inherited.z != 0) SetLocalScale(before.scale / inherited);
    }
    // Comes last, so hooks see the node in its final place.
    UpdateActivity();
}

bool Node::IsWithin(const Node& ancestor) const {
    const Node* node = this;
    while (node && node != &ancestor) node = node->parent;
    return node != nullptr;
}

std::vector<Node*> Node::Children() const {
    std::vector<Node*> children;
    for (Node* child = firstChild; child; child = child->nextSibling) children.push_back(child);
    return children;
}

Node* Node::Find(std::string_view wanted, Lookup lookup) {
    // A node without a parent never matches, whatever its name.
    return Search(lookup, [wanted](const Node& node) { return node.parent && node.name == wanted; });
}

void Node::Attach(std::unique_ptr<Component> owned, std::array<bool, Component::kStepCount> steps) {
    ORVALE_ASSERT(Alive());
    Component& component = *components.emplace_back(std::move(owned));
    component.node = this;
    component.takesStep = steps;
    // A component turned away has `created` still false, so it gets neither OnCreate nor OnDestroy
    // while its node is switched off and doomed.
    if (!component.Admit()) {
        SetActive(false);
        return Destroy();
    }
    // Set before the hook, so that a component destroyed inside OnCreate still gets its OnDestroy.
    component.created = true;
    Guarded("OnCreate", [&] { component.OnCreate(); });
    component.UpdateShown(HideReason::Deactivated);
}

void Node::Link(Node& newParent) {
    parent = &newParent;
    previousSibling = std::exchange(parent->lastChild, this);
    (previousSibling ? previousSibling->nextSibling : parent->firstChild) = this;
}

// `parent` keeps its old value, so a call must be followed by Link or by burial.
void Node::Unlink() {
    (previousSibling ? previousSibling->nextSibling : parent->firstChild) = nextSibling;
    (nextSibling ? nextSibling->previousSibling : parent->lastChild) = previousSibling;
    previousSibling = nextSibling = nullptr;
}

// The next node of a walk once this one's subtree is done: a later sibling, or that of the nearest
// ancestor below `top`. Null ends the walk, so it never leaves `top`.
Node* Node::Following(const Node& top) const {
    for (const Node* node = this; node != &top; node = node->parent) {
        if (node->nextSibling) return node->nextSibling;
    }
    return nullptr;
}

void Node::SetPosition(Vec3 value) {
    // Placed adds the anchor point to the local position, so it is taken off here.
    SetLocalPosition(parent->ToLocal(value) - AnchorPoint());
}

void Node::SetRotation(Quat value) {
    // The inverse of Placed, where world rotation is the parent's times the local one. Normalising
    // keeps rounding errors from building up.
    SetLocalRotation(glm::normalize(glm::conjugate(parent->Rotation()) * value));
}

Vec3 Node::ToLocal(Vec3 worldPoint) const {
    const glm::mat3 axes(WorldMatrix());
    // A node flattened to no volume has no inverse, and then each point maps to zero.
    return glm::determinant(axes) == 0 ? Vec3(0) : glm::inverse(axes) * (worldPoint - Position());
}

void Node::Stretch(Insets margins) {
    SetAnchors({0, 0}, {1, 1});
    // Must precede the position, which reads extraSize. In a parent 100 wide, margins of 10 and 20
    // give -30, a width of 70; with the pivot at 0.5 the position is 10 - 15 = -5 from the middle,
    // at 45, halfway between 10 and 80.
    SetSize({-margins.left - margins.right, -margins.top - margins.bottom});
    SetLocalPosition({Vec2(margins.left, margins.bottom) + pivot * extraSize, localPosition.z});
}

Space Node::GetSpace() const {
    // World doubles as "not set": such a node takes the space of its nearest ancestor that has
    // another.
    return space == Space::World && parent ? parent->GetSpace() : space;
}

void Node::Displace() {
    for (Node* node = this; node;) {
        const bool wasPlaced = !std::exchange(node->displaced, true);
        // Below a node already displaced all are displaced too, because Placed clears a node's
        // mark only together with those of its ancestors. The walk can skip them.
        node = wasPlaced && node->firstChild ? node->firstChild : node->Following(*this);
    }
}

const Node::Placement& Node::Placed() const {
    // A node without a parent keeps its stored placement as it is.
    if (!std::exchange(displaced, false) || !parent) return placement;
    const Placement& above = parent->Placed();
    const glm::mat3 turn = glm::mat3_cast(localRotation);
    const Mat4 local(Vec4(turn[0] * localScale.x, 0), Vec4(turn[1] * localScale.y, 0), Vec4(turn[2] * localScale.z, 0),
                     Vec4(localPosition + AnchorPoint(), 1));
    // The size is the node's extra size plus the share of the parent that its anchors span:
    // anchors from 0 to 0.5 in a parent 200 wide, with 10 extra, give 110.
    placement = {above.matrix * local, above.rotation * localRotation, above.scale * localScale,
                 extraSize + anchors.Size() * above.size};
    return placement;
}

Vec3 Node::AnchorPoint() const {
    return {parent->LocalRect().At(anchors.At(pivot)), 0};
}

}  // namespace orvale

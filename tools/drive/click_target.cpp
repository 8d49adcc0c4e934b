/*
 * Turns a label or a node name into colliders that a pointer could hit, and tells where each one
 * shows and what lies in front of it. FindClickTargets gathers candidates from shown texts and
 * from the nodes of colliders, letting through only those that pass Usable; a caller can then ask
 * a candidate for FirstInTheWay and Pixel. Answers for world space depend on the main camera, so
 * they hold only until it moves.
 */
#include "tools/drive/click_target.h"

#include <algorithm>

#include "runtime/core/strings.h"
#include "runtime/ui/pointer.h"
#include "runtime/ui/widgets.h"
#include "tools/drive/shown_texts.h"

namespace orvale {
namespace {

// A screen ray runs straight forward through the point. A world ray starts at the camera, and a
// point exactly there has no direction to normalise, hence none.
std::optional<Ray> RayTo(Vec3 point, Space space) {
    if (space == Space::Screen) return Ray{{point.x, point.y, Canvas::ScreenRay({0, 0}).origin.z}, kForward};
    const Camera* camera = Camera::Main();
    if (!camera || point == camera->GetNode().Position()) return std::nullopt;
    return Ray{camera->GetNode().Position(), glm::normalize(point - camera->GetNode().Position())};
}

// The raycast runs only when PickUi finds nothing, so a user interface hit wins even over a nearer
// collider.
Collider* FirstAlong(const Ray& ray, Space space) {
    std::optional<RayHit> hit = PickUi(ray, space);
    if (!hit) hit = Raycast(ray, kUnlimited, space);
    return hit ? hit->collider : nullptr;
}

bool Usable(const Collider* collider) {
    if (!collider || !collider->Shown() || dynamic_cast<const PanelShield*>(collider)) return false;
    // Zero group opacity counts only on a node that has a canvas of its own.
    for (const Node* node = &collider->GetNode(); node; node = node->Parent()) {
        if (node->GroupOpacity() <= 0 && node->Get<Canvas>()) return false;
    }
    const Control* control = collider->GetNode().Get<Control>();
    return !control || (control->Shown() && control->Interactable());
}

// The node's own collider is returned unchecked and ends the search, even if it is unusable;
// callers still have to test it.
Collider* ColliderOnOrJustBelow(const Node& node) {
    if (Collider* own = node.Get<Collider>()) return own;
    for (const Node* child : node.Children()) {
        if (Usable(child->Get<Collider>())) return child->Get<Collider>();
    }
    return nullptr;
}

// The middle of the letters, which may stand anywhere in their rectangle.
Vec3 MiddleOf(Text& text) {
    const std::vector<TextLayout::Glyph>& glyphs = text.Layout().glyphs;
    Vec2 sum(0);
    for (const TextLayout::Glyph& glyph : glyphs) sum += glyph.quad.Centre();
    // The divisor is at least 1, so a text without glyphs gives its node's origin instead of 0 /
    // 0.
    return text.GetNode().ToWorld({sum / std::max<float>(glyphs.size(), 1), 0});
}

std::optional<ClickTarget> HitAreaUnder(Text& text) {
    // How far from the text, as a share of its distance, a hit area may lie.
    constexpr float kNearby = 0.25f;
    const Vec3 point = MiddleOf(text);
    const Space space = text.GetNode().GetSpace();
    const std::optional<Ray> ray = RayTo(point, space);
    if (!ray) return std::nullopt;

    const float distance = glm::distance(ray->origin, point);
    const Canvas* canvas = text.GetNode().FindInParents<Canvas>();
    const Collider* top = FirstAlong(*ray, space);
    std::optional<ClickTarget> found;
    // For a text 4 units away the ray reaches 5 units, and hits at 3 or nearer are passed over.
    for (const RayHit& hit : RaycastAll(*ray, distance * (1 + kNearby), space)) {
        const Node& node = hit.collider->GetNode();
        const Canvas* own = node.FindInParents<Canvas>();
        const bool alongside = (!own || own->layer == canvas->layer) && hit.distance > distance * (1 - kNearby);
        // The first match stands unless a later one is the collider that a pointer would meet
        // first.
        if (alongside && Usable(hit.collider) && (!found || hit.collider == top))
            found = ClickTarget{hit.collider, node.ToLocal(hit.point)};
    }
    return found;
}

std::vector<Text*> TextsReading(std::string_view wanted) {
    std::vector<Text*> texts = ShownTextComponents();
    std::erase_if(texts, [&](const Text* text) {
        return std::ranges::none_of(Spellings(*text),
                                    [&](const std::string& each) { return Trim(each) == Trim(wanted); });
    });
    return texts;
}

}  // namespace

std::optional<Vec2> ClickTarget::Pixel() const {
    Vec2 size = State<Input>().screenSize;
    // Canvas points count from the middle: on a canvas 800 wide, x = 200 gives 200 / 800 + 0.5 =
    // 0.75.
    Vec2 fraction = Vec2(Point()) / Canvas::ScreenSize() + 0.5f;
    if (!OnScreenCanvas()) {
        const Camera* camera = Camera::Main();
        if (!camera) return std::nullopt;
        if (camera->sideBySide) size.x /= 2;
        const Viewpoint view = camera->View(size.x / size.y);
        const Vec3 seen = glm::inverse(view.pose.rotation) * (Point() - view.pose.position);
        // At or behind the camera, dividing by the depth would fail or mirror the point.
        if (seen.z <= 0) return std::nullopt;
        fraction = (Vec2(seen) / seen.z - view.frustum.min) / view.frustum.Size();
    }
    return Rect{{0, 0}, {1, 1}}.Contains(fraction) ? std::optional(fraction * size) : std::nullopt;
}

Collider* ClickTarget::FirstInTheWay() const {
    const Space space = collider->GetNode().GetSpace();
    const std::optional<Ray> ray = RayTo(Point(), space);
    return ray ? FirstAlong(*ray, space) : nullptr;
}

std::vector<ClickTarget> FindClickTargets(std::string_view wanted) {
    std::vector<ClickTarget> targets;
    const auto offer = [&](Collider* collider) {
        if (Usable(collider)) targets.push_back({collider, collider->LocalVolume().centre});
    };
    const std::vector<Text*> labels = TextsReading(wanted);
    for (const Text* label : labels) {
        if (const Control* control = label->GetNode().FindInParents<Control>())
            offer(control->GetNode().Get<Collider>());
    }
    for (Collider* collider : Collider::All()) {
        const Node& node = collider->GetNode();
        // Of several colliders just below a named node, only the first usable one is offered.
        const Node* named = node.Name() == wanted ? &node : node.Parent();
        if (named && named->Name() == wanted && ColliderOnOrJustBelow(*named) == collider) offer(collider);
    }
    for (Text* label : labels) {
        // Texts inside a control had their turn above, so a disabled control does not lead to
        // whatever lies behind it.
        if (label->GetNode().FindInParents<Control>()) continue;
        if (const std::optional<ClickTarget> area = HitAreaUnder(*label)) targets.push_back(*area);
    }
    return targets;
}

Collider* ColliderAtPixel(Vec2 pixel) {
    if (const std::optional<RayHit> flat = PickUi(Canvas::ScreenRay(pixel), Space::Screen)) return flat->collider;
    const Camera* camera = Camera::Main();
    return camera ? FirstAlong(camera->ScreenRay(pixel), Space::World) : nullptr;
}

}  // namespace orvale

#include "engine/input/gaze_pointer.h"

#include "engine/common.h"
#include "engine/input/hit_test.h"
#include "engine/sound/tick.h"
#include "runtime/ui/pointer.h"
#include "runtime/ui/widgets.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

// What is nearer than this, such as things carried on the head, is not looked at.
constexpr float kBlindDistance = 1;
constexpr Box kRingBox{.size = Vec2(64)};

bool IsOnDialog(const RayHit& hit) {
    return hit.collider->GetNode().FindInParents<Canvas>()->layer == DrawLayer::Dialogs;
}

}  // namespace

void GazePointer::OnCreate() {
    Node& ring = GetNode().AddChild("DwellRing");
    ring.Add<Canvas>(DrawLayer::Pointer);
    background = AddIcon(ring, "Background", kRingBox, Icon::Ring, Theme::kWell.WithAlpha(0.7f));
    filled = AddIcon(ring, "Filled", kRingBox, Icon::Ring, Theme::kAccent);
    filled->fill = Image::Fill::Radial;
    countDown = GetNode().AddChild("CountDown").Add<AudioSource>(MakeTick());
    Reset();
}

void GazePointer::OnStep() {
    const std::optional<RayHit> hit = Look();
    UICollider* candidate = HitAreaOf(hit);
    // A click by another pointer begins the dwell anew, or one choice would be made twice.
    const bool counts = candidate && target == candidate && candidate->OnClickedAction && !candidate->JustClicked();
    target = candidate;
    if (candidate) candidate->Focus();
    if (!counts) return Reset();

    elapsedTime += Time().delta;
    if (!countDown->IsPlaying()) countDown->Play();
    const float needed = Common::Instance().Setting.PointerActionTime;
    if (elapsedTime < needed) {
        filled->fillAmount = elapsedTime / needed;
        return ShowRing(hit->point);
    }
    target = nullptr;
    Reset();
    candidate->Click();
}

void GazePointer::OnHidden(HideReason reason) {
    target = nullptr;
    if (reason == HideReason::Deactivated) Reset();
}

// A dialog shields the items under it. The gaze passes through everything else that is no item, the curtain too.
std::optional<RayHit> GazePointer::Look() const {
    const Ray ray{GetNode().ForwardRay().At(kBlindDistance), GetNode().Forward()};
    // From the eye, since dialogs float nearer than the blind distance.
    if (const std::optional<RayHit> seen = PickUi(GetNode().ForwardRay()); seen && IsOnDialog(*seen)) return seen;
    if (const std::optional<RayHit> top = PickUi(ray); HitAreaOf(top)) return top;
    for (const RayHit& hit : RaycastAll(ray)) {
        if (HitAreaOf(hit)) return hit;
    }
    return std::nullopt;
}

// At the item's own depth, so that both eyes see it on the item.
void GazePointer::ShowRing(Vec3 point) {
    Node& ring = *filled->GetNode().Parent();
    const float distance = GetNode().ToLocal(point).z;
    ring.SetLocalPosition(kForward * distance);
    ring.SetLocalScale(Vec3(Theme::kMetresPerUnitAtOneMetre * distance));
    background->SetEnabled(true);
    filled->SetEnabled(true);
}

void GazePointer::Reset() {
    elapsedTime = 0;
    filled->fillAmount = 0;
    background->SetEnabled(false);
    filled->SetEnabled(false);
    if (countDown->IsPlaying()) countDown->Stop();
}

}  // namespace orvale::inline BV::inline Tessaryn

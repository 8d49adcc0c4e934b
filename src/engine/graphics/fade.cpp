/*
 * Runs one fade at a time by moving the curtain's alpha from where it stands to a target. Begin
 * stores both ends and restarts the clock; OnStep advances it and works out the alpha afresh.
 */
#include "engine/graphics/fade.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_metrics.h"
#include "runtime/scene/world.h"

namespace orvale::inline BV::inline Tessaryn {

void Fade::OnCreate() {
    Node& node = GetNode().AddChild("Curtain");
    node.SetSize(Vec2(UIMetrics::kCurtainSide));
    curtain = node.Add<Image>();
    curtain->color = kWhite.WithAlpha(0);
    box = node.Add<BoxCollider>(Vec3(node.Size(), 1));
    box->SetEnabled(false);
}

void Fade::SetColor(std::string_view htmlString) {
    if (const auto color = ParseColor(htmlString)) curtain->color = *color;
}

void Fade::Clear() {
    curtain->color = kWhite;
    Begin(0, 0);
}

void Fade::Begin(float time, float targetAlpha) {
    waitTime = time;
    elapsedTime = 0;
    start = curtain->color.a;
    finish = targetAlpha;
    End = false;
}

void Fade::OnStep() {
    if (elapsedTime < waitTime) {
        elapsedTime += Time().delta;
    } else {
        // Comes one step after the target is reached: with a time of 1 and steps of 0.5, the
        // second step completes the alpha and the third sets End.
        End = true;
    }
    curtain->color.a = Alpha();
    box->SetEnabled(curtain->color.a > 0);
}

float Fade::Alpha() const {
    return waitTime == 0 ? 0 : std::lerp(start, finish, std::min(elapsedTime / waitTime, 1.f));
}

}  // namespace orvale::inline BV::inline Tessaryn

#pragma once

#include <string_view>

#include "runtime/physics/collider.h"
#include "runtime/ui/image.h"

namespace orvale::inline BV::inline Tessaryn {

// The curtain that fades the whole view to a colour and back. While any of it shows, it stops pointer rays.
class Fade : public Component {
public:
    // Both begin at the present opacity. A fade that takes no time ends transparent, whichever way it goes.
    void FadeIn(float time) { Begin(time, 0); }
    void FadeOut(float time) { Begin(time, 1); }

    Color GetColor() const { return curtain->color; }
    // Opacity included. A text that is no colour changes nothing.
    void SetColor(std::string_view htmlString);
    // Opaque white; unless a fade begins first, the next step makes that transparent.
    void Clear();

    // Whether the latest fade has finished.
    bool End = false;

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void Begin(float time, float targetAlpha);
    float Alpha() const;

    Ref<Image> curtain;
    Ref<BoxCollider> box;
    float waitTime = 0;
    float elapsedTime = 0;
    float start = 0;
    float finish = 0;
};

}  // namespace orvale::inline BV::inline Tessaryn

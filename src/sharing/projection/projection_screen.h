#pragma once

#include <array>

#include "runtime/ui/image.h"

namespace orvale {

// Shows the trainer's screen in the RawImage of its node, as large as the rectangle allows without distortion. It
// starts hidden, and fades in.
class ProjectionScreen : public Component {
public:
    enum class Frame { Hidden, Shown };

    void Show(TexturePtr texture, float alpha, Frame frameState);
    void Hide();

    bool Showing() const { return image->Enabled(); }
    bool Framed() const { return frame->ActiveSelf(); }
    const RawImage& Picture() const { return *image; }

private:
    void OnCreate() override;
    void OnStep() override;
    void FitFrame();

    RawImage* image = nullptr;
    Node* frame = nullptr;
    std::array<Node*, 4> edges{};
};

}  // namespace orvale

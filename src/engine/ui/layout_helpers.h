#pragma once

#include "runtime/scene/node.h"

namespace orvale::inline BV::inline Tessaryn {

// Makes its node the scene's centre while it is shown, unless another is that already. It belongs on the head.
class CenterAnchor : public Component {
protected:
    void OnShown() override;
    void OnHidden(HideReason reason) override;
};

// Keeps its node on the scene's centre.
class TraceToCenter : public Component {
public:
    bool positon = false;
    bool rotation = false;

protected:
    void OnLateStep() override;
};

// Gives its node the local scale of another.
class ScaleSynchronizer : public Component {
public:
    Ref<Node> target;

protected:
    void OnStep() override;
};

}  // namespace orvale::inline BV::inline Tessaryn

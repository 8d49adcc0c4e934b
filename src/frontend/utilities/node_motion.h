#pragma once

#include "runtime/scene/node.h"

// Small motions of a node of their own.
namespace orvale {

// Remembers where its node started.
class MoveCylinder : public Component {
public:
    void Reset();

protected:
    void OnStart() override;

private:
    Vec3 startingPosition{0};
    Quat startingRotation = kNoRotation;
};

// Spins its node, by the frame.
class LoadingRatation : public Component {
protected:
    void OnStep() override;
};

}  // namespace orvale

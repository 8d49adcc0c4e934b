#pragma once

#include "runtime/scene/singleton.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"

namespace orvale {

// The gaze marker. It shows a direction that the trainer hands out, or follows the head until that has been held still
// for three seconds, and then reports it. A direction is the node's rotation; the marker lies along its up axis.
class GazeDirection : public Singleton<GazeDirection> {
public:
    void StartGetGazeDirection();
    void StartShowGazeDirection() { IsGazeActive = true; }
    void SetGazeDirection(Quat direction) { GetNode().SetLocalRotation(glm::normalize(direction)); }
    void EndGazeDirection();

    bool MarkerShown() const { return marker->Enabled(); }
    bool GaugeShown() const { return gauge->ActiveSelf(); }

private:
    void OnCreate() override;
    void OnStep() override;

    void FollowHead();
    void GetGazeDirection(Quat direction);
    bool GetCheck(Quat direction) const;
    void HideGauge();

    bool IsGazeActive = false;
    bool IsGazeGet = false;
    float waitTime = 0;
    Quat lastTimeDirection = kNoRotation;

    Canvas* marker = nullptr;
    Node* gauge = nullptr;
    Image* gauge_white = nullptr;
};

}  // namespace orvale

#pragma once

#include "runtime/scene/node.h"
#include "runtime/ui/text.h"

namespace orvale {

// Fills its node's rectangle with the statistics of the connection, the memory and the frame rate.
class GetDebuggerData : public Component {
public:
    // Seconds between two refreshes. Up to a tenth counts as 1.
    float timeOut = 1;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnStep() override;
    void Refresh();

    Ref<Text> healthStatsText;
    float timeElapsed = 0;
    // Smoothed.
    float fps = 60;
};

}  // namespace orvale

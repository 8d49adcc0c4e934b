#pragma once

#include "runtime/ui/text.h"

namespace orvale {

// Fills its node's rectangle with the statistics of the connection, the memory and the frame rate, once a second.
class GetDebuggerData : public Component {
private:
    void OnCreate() override;
    void OnStep() override;
    void Refresh();

    Ref<Text> healthStatsText;
    float timeElapsed = 0;
    // Smoothed.
    float fps = 60;
};

}  // namespace orvale

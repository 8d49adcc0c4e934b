#include "runtime/scene/waits.h"

#include "runtime/scene/world.h"

namespace orvale {

NextFrame::NextFrame() : frame(Time().frame) {}

Wait::Verdict NextFrame::Poll() {
    return OverIf(Time().frame > frame);
}

void EndOfFrame::Arm() {
    passes = World::Current().Routines().EndsOfFrame();
}

Wait::Verdict EndOfFrame::Poll() {
    return OverIf(World::Current().Routines().EndsOfFrame() > passes);
}

Seconds::Seconds(double seconds) : frame(Time().frame), due(Time().now + seconds) {}

Wait::Verdict Seconds::Poll() {
    // Frame times that add up to the wait in decimal may fall short of it in binary.
    constexpr double kRounding = 1e-6;
    return OverIf(Time().frame > frame && !(Time().now + kRounding < due));
}

void Seconds::OnStopped() {
    stoppedAt = Time().now;
}

void Seconds::OnRestarted() {
    due += Time().now - stoppedAt;
}

}  // namespace orvale

#pragma once

#include <string>
#include <vector>

#include "frontend/event_caller.h"
#include "runtime/scene/node.h"

namespace orvale {

// Keeps its node across scenes, and destroys every later one of the same name.
class OnlyObject : public Component {
protected:
    void OnCreate() override;
};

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

// Quits on Escape.
class QuitGame : public Component {
protected:
    void OnStep() override;
};

class Resetbutton : public Component {
public:
    void DemoResetTracking();
};

// Checks at its start that an event reaches the handlers on its node.
class EventSystemsCaller : public Component, public IEventCaller {
public:
    void EventCall(const std::vector<std::string>& data) override;

protected:
    void OnStart() override;
};

}  // namespace orvale

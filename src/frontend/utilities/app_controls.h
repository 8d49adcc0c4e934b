#pragma once

#include "runtime/scene/component.h"

// What a key or a button asks of the whole application.
namespace orvale {

// Quits on Escape.
class QuitGame : public Component {
protected:
    void OnStep() override;
};

class Resetbutton : public Component {
public:
    void DemoResetTracking();
};

}  // namespace orvale

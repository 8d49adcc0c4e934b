/*
 * Passes Escape on as a request to quit, and a recentre to the device if the world has one.
 */
#include "frontend/utilities/app_controls.h"

#include "platform/device/device.h"
#include "runtime/input/input.h"
#include "runtime/scene/world.h"

namespace orvale {

void QuitGame::OnStep() {
    if (State<Input>().keys[Key::Escape].pressed) World::Current().RequestQuit();
}

void Resetbutton::DemoResetTracking() {
    if (Device* device = World::Current().Find<Device>()) device->Recentre();
}

}  // namespace orvale

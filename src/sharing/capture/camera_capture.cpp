/*
 * Copies the display into one texture over and over, asking for each picture after the last has
 * arrived.
 */
#include "sharing/capture/camera_capture.h"

#include "platform/graphics/renderer.h"
#include "runtime/input/input.h"
#include "runtime/scene/world.h"

namespace orvale {

Routine CameraCapture::CaptureEveryFrame() {
    while (true) screenCapture->Set(co_await Service<Renderer>().CaptureDisplay(PixelSize(State<Input>().screenSize)));
}

}  // namespace orvale

#include "frontend/tablet/phone_viewer.h"

#include "runtime/graphics/camera.h"
#include "runtime/input/input.h"

namespace orvale {

Quat YawPart(Quat rotation) {
    return glm::normalize(Quat(rotation.w, 0, rotation.y, 0));
}

void PhoneViewer::SetStereo(bool value) {
    stereo = value;
    for (Camera* camera : Camera::All()) camera->sideBySide = stereo && !camera->target;
}

bool PhoneViewer::Ready() const {
    return stereo && State<Input>().gyroscope;
}

Quat PhoneViewer::CentreEye() const {
    return glm::inverse(north) * State<Input>().gyroscope.value_or(kNoRotation);
}

void PhoneViewer::Recentre() {
    north = YawPart(State<Input>().gyroscope.value_or(kNoRotation));
}

}  // namespace orvale

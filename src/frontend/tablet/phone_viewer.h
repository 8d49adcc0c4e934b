#pragma once

#include "runtime/scene/world.h"

namespace orvale {

// The turn about the vertical that is contained in a rotation.
Quat YawPart(Quat rotation);

// Goggles with a hand-held screen in them: a picture for each eye, turned by the gyroscope.
class PhoneViewer {
public:
    static PhoneViewer& Get() { return State<PhoneViewer>(); }

    // Splits or joins the picture of every camera that draws to the display.
    void SetStereo(bool value);
    bool Stereo() const { return stereo; }
    // Whether it is in stereo and the gyroscope has been heard from.
    bool Ready() const;

    Quat CentreEye() const;
    // Makes the way it faces north.
    void Recentre();

private:
    bool stereo = false;
    Quat north = kNoRotation;
};

}  // namespace orvale

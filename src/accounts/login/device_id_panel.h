#pragma once

#include "runtime/ui/input_field.h"

namespace orvale {

// Asks for a display name, and enters free mode under it.
class QD_DeviceIDPanel : public Component {
private:
    void OnCreate() override;
    void EnterFreeMode() const;

    Ref<InputField> deviceId;
};

}  // namespace orvale

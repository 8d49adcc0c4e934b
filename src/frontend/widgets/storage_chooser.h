#pragma once

#include "runtime/ui/controls.h"

namespace orvale {

// The name of the storage in use, and under it a button for each storage of the device, in its node's rectangle.
class StorageChooser : public Component {
public:
    // Looks for storages again and rebuilds the buttons. It happens by itself whenever the chooser is shown.
    void CheckStorage();

    // After a choice has been stored and has taken effect.
    Event<> OnChosen;

private:
    void OnCreate() override;
    void OnShown() override { CheckStorage(); }
    void Choose(std::size_t position);

    Ref<Text> storageSelectorTitle;
    Ref<Node> storages;
};

}  // namespace orvale

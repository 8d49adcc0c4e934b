#pragma once

#include "content/storage/storage_manager.h"
#include "runtime/ui/controls.h"

namespace orvale {

// The name of the storage in use, and under it a button for each storage of the device, in its node's rectangle.
class StorageChooser : public Component {
public:
    // Looks for storages again and rebuilds the buttons. It happens by itself whenever the chooser is shown.
    void CheckStorage();
    void Choose(const StorageData& storage);

    // After a choice has been stored and has taken effect.
    Event<> OnChosen;

private:
    void OnCreate() override;
    void OnShown() override { CheckStorage(); }
    void ChooseAt(std::size_t position);

    Ref<Text> storageSelectorTitle;
    Ref<Node> storages;
};

}  // namespace orvale

#pragma once

#include "content/records/scenario.h"
#include "runtime/ui/controls.h"

namespace orvale {

// One place of the scenario list, filling its node's rectangle: a button with a scenario's name and categories, or an
// empty slot that does nothing.
class ScenarioCard : public Component {
public:
    void Show(JsonScenario shown);
    void Blank();

    Event<const JsonScenario&> OnChosen;

private:
    void OnCreate() override;

    Ref<Button> button;
    Ref<Image> tile;
    Ref<Text> categories;
};

}  // namespace orvale

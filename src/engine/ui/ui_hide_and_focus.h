#pragma once

#include "engine/ui/ui_object.h"

namespace orvale::inline BV::inline Tessaryn {

// On an item's node: shows its graphic only while a pointer rests on it.
class UIHideAndFocus : public Component {
protected:
    void OnCreate() override;
    void OnShown() override;
    void OnHidden(HideReason reason) override;
    void OnStep() override;

private:
    Ref<UIObject> target;
    bool focused = false;
};

}  // namespace orvale::inline BV::inline Tessaryn

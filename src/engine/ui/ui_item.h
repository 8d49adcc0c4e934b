#pragma once

#include "engine/commands/arguments.h"
#include "engine/ui/item_template.h"
#include "engine/ui/ui_object.h"

namespace orvale::inline BV::inline Tessaryn {

// One visible element of a panel. It goes on a node that UIObject::Build has made.
class UIItem : public Component {
public:
    // Places, sizes and colours the item, then lets its kind read the rest.
    virtual void SetArgs(const Arguments& args);
    virtual void SetSize(float x, float y) = 0;

    // Positions and Euler angles are local.
    Vec3 GetPosition() const { return GetNode().LocalPosition(); }
    void SetPosition(Vec3 value) { GetNode().SetLocalPosition(value); }
    void SetPosition(float x, float y, float z = 0) { SetPosition({x, y, z}); }
    Vec3 GetRotation() const { return GetNode().LocalEuler(); }
    void SetRotation(Vec3 degrees) { GetNode().SetLocalEuler(degrees); }

    UIObject& Object() const { return *GetNode().Get<UIObject>(); }

    Event<UIItem&> OnDestroyEvent;

protected:
    virtual void OnSetArgs(const Arguments& args) = 0;
    void OnDestroy() override { OnDestroyEvent.Raise(*this); }

    // Sizes the graphic so that, after its own scale, it shows that many metres.
    void SetShownSize(Vec2 metres);
};

}  // namespace orvale::inline BV::inline Tessaryn

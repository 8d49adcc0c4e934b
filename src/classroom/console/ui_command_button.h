/*
 * Passes a button's click on as a message code through a callback that the owner sets. The base
 * class subscribes to the click once, in OnCreate, and the virtual OnClickEvent lets the scene
 * button send its index ahead of the same code path.
 */
#pragma once

#include <fmt/format.h>

#include <functional>

#include "classroom/messages/msg_type.h"
#include "runtime/ui/controls.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

// Makes the button of its node stand for a message code.
class UICommandButton : public Component {
public:
    explicit UICommandButton(MsgType msgType) : msgType(msgType) {}

    virtual void OnClickEvent() {
        // With no callback set, a click does nothing.
        if (sendMsgType) sendMsgType(msgType);
    }

    std::function<void(MsgType)> sendMsgType;

protected:
    void OnCreate() override {
        button = GetNode().Get<Button>();
        button->OnClick.Subscribe(*this, [this] { OnClickEvent(); });
    }

    Ref<Button> button;

private:
    MsgType msgType;
};

// Names its scene before its code.
class UISceneCommandButton : public UICommandButton {
public:
    static constexpr char Format[] = "Scene {0}";

    UISceneCommandButton() : UICommandButton(MsgType::Jump) {}

    void OnClickEvent() override {
        // Without a receiver for the index the code is held back too, so Jump does not go out
        // without its scene.
        if (!sendSceneIndex) return;
        sendSceneIndex(index);
        UICommandButton::OnClickEvent();
    }

    int Index() const { return index; }
    // Needs the button that OnCreate looks up, so call it after that. 3 gives the label "Scene 3";
    // until the first call the label keeps its own text, though the index is already 0.
    void SetIndex(int value) {
        index = value;
        button->label->SetText(fmt::format(Format, index));
    }

    std::function<void(int)> sendSceneIndex;

private:
    int index = 0;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC

#pragma once

#include "classroom/messages/msg_type.h"
#include "runtime/ui/widgets.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

// The row of command buttons: one for each numbered scene, then those that end the scenario and the connection. Its
// node is kSize large.
class CommandController : public Component {
public:
    using CommandEvent = Event<MsgType>;
    using SceneCommandEvent = Event<MsgType, int>;
    static constexpr int sceneLength = 10;
    static constexpr Vec2 kSize{1880, 92};

    void SendCommandMsgType(MsgType msgType) const { ExecuteCommand.Raise(msgType); }
    void SendSceneCommandMsgType(MsgType msgType) const { ExecuteSceneCommand.Raise(msgType, sceneIndex); }
    void SetSceneIndex(int index) { sceneIndex = index; }

    CommandEvent ExecuteCommand;
    SceneCommandEvent ExecuteSceneCommand;

private:
    void OnCreate() override;
    void AddSceneButton(int index);
    void Bind(Button& button, MsgType msgType);

    int sceneIndex = 0;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC

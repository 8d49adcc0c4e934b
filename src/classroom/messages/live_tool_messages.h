#pragma once

#include "classroom/messages/text_messages.h"
#include "runtime/core/log.h"

// The texts of the trainer's live tools: the call and emotes, the gaze, and the projection.
namespace orvale::inline Brookvane::inline Network {

using CommunicationMessenger = UnreadReport<MsgType::CommunicationEmote>;
using CommunicationResponse = TextCommand<MsgType::CommunicationResponce>;

using RegardPositionSpecification = UnreadReport<MsgType::RegardPositionSpecification>;
using RegardPositionDisplay = TextCommand<MsgType::RegardPositionDisplay>;
using RegardPositionStopDisplay = TextCommand<MsgType::RegardPositionStopDisplay>;

using HostProjectionFromClient = TextReport<MsgType::HostProjectionFromClientBehaviour>;

class HostProjectionSetting : public TextCommand<MsgType::HostProjectionSettingBehaviour> {
public:
    bool SendToAll(const StringPayload& msg) const {
        Log::Debug("■：{}", msg.ToText());
        return TextCommand::SendToAll(msg);
    }

    static StringPayload setInfoString(std::string_view sendBool, std::string_view sizeWidth,
                                       std::string_view sizeHeight, std::string_view place) {
        return fmt::format("{},{},{},{}", sendBool, sizeWidth, sizeHeight, place);
    }

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override {
        Log::Debug("■：{}", msg.ToText());
        TextCommand::OnReceive(connectionId, msg);
    }
};

using CommunicationMessengerBehaviour = MessangerBehaviour<CommunicationMessenger>;
using CommunicationResponseBehaviour = MessangerBehaviour<CommunicationResponse>;
using RegardPositionSpecificationBehaviour = MessangerBehaviour<RegardPositionSpecification>;
using RegardPositionDisplayBehaviour = MessangerBehaviour<RegardPositionDisplay>;
using RegardPositionStopDisplayBehaviour = MessangerBehaviour<RegardPositionStopDisplay>;
using HostProjectionSettingBehaviour = MessangerBehaviour<HostProjectionSetting>;
using HostProjectionFromClientBehaviour = MessangerBehaviour<HostProjectionFromClient>;

}  // namespace orvale::inline Brookvane::inline Network

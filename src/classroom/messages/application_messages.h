#pragma once

#include "classroom/app.h"
#include "classroom/messages/text_messages.h"

// The trainer's messages that stop a trainee's training or application, or start another.
namespace orvale::inline Brookvane::inline Network {

// Over the LAN the trainee quits; over the room service it leaves for self-study.
class DisconnectMessanger : public ServerMessanger<EmptyPayload> {
public:
    DisconnectMessanger() : ServerMessanger(MsgType::Disconnect) {}

    void Send(int connectionId) { Send(connectionId, {}); }

protected:
    using ServerMessanger::Send;
    void OnReceive(int connectionId, const EmptyPayload& msg) override;
};

// Ends the scenario, or its preparation. The application itself goes on.
class ApplicationQuitMessanger : public ServerMessanger<EmptyPayload> {
public:
    ApplicationQuitMessanger() : ServerMessanger(MsgType::ApplicationQuit) {}

    // Only to a trainee in the user list, whose label loses its state.
    void Send(int connectionId) { Send(connectionId, {}); }
    void Entry(Action dlStopAction, Action endScenarioAction);

    // Empties the graphics root, then releases the scenario's resources.
    static void EndScenario();

protected:
    void Send(int connectionId, const EmptyPayload& msg) override;
    void OnReceive(int connectionId, const EmptyPayload& msg) override;

private:
    Action dlStop;
    Action endScenario;
};

// The text is a package identifier.
class ApplicationOpenMessanger : public ServerMessanger<StringPayload> {
public:
    ApplicationOpenMessanger() : ServerMessanger(MsgType::ApplicationOpen) {}

    void Send(std::string applicationIdentifier, int connectionId) {
        Send(connectionId, std::move(applicationIdentifier));
    }
    // On this device.
    static void Open(const std::string& applicationIdentifier, std::chrono::milliseconds delay = App::WaitMillSeconds) {
        App::Open(applicationIdentifier, delay);
    }

protected:
    using ServerMessanger::Send;
    void OnReceive(int /*connectionId*/, const StringPayload& msg) override { Open(msg.ToText()); }
};

// A block of bytes for the application that it names. Its text form is the identifier alone.
struct ApplicationStatusMessage {
    MessageContentMap Serialize() const;
    static std::optional<ApplicationStatusMessage> Deserialize(const MessageContentMap& map);
    void Write(PayloadWriter& writer) const;
    static ApplicationStatusMessage Read(PayloadReader& reader) { return {reader.ReadString(), reader.ReadBytes()}; }
    std::string ToText() const { return applicationIdentifier; }
    static std::optional<ApplicationStatusMessage> FromText(std::string_view text) {
        return ApplicationStatusMessage{std::string(text)};
    }

    std::string applicationIdentifier;
    Bytes applicationMessageValues;
};

// A status for another application opens that one.
class ApplicationStatusMessanger : public ServerMessanger<ApplicationStatusMessage> {
public:
    ApplicationStatusMessanger() : ServerMessanger(MsgType::ApplicationStatus) {}

    void Send(std::string applicationIdentifier, Bytes values, int connectionId) {
        Send(connectionId, {std::move(applicationIdentifier), std::move(values)});
    }

    std::function<void(const ApplicationStatusMessage&)> receviedAction;

protected:
    using ServerMessanger::Send;
    void OnReceive(int connectionId, const ApplicationStatusMessage& msg) override;
};

using DisconnectMessangerBehaviour = MessangerBehaviour<DisconnectMessanger>;
using ApplicationQuitMessangerBehaviour = MessangerBehaviour<ApplicationQuitMessanger>;
using ApplicationOpenMessangerBehaviour = MessangerBehaviour<ApplicationOpenMessanger>;
using ApplicationStatusMessangerBehaviour = MessangerBehaviour<ApplicationStatusMessanger>;

}  // namespace orvale::inline Brookvane::inline Network

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "classroom/messages/msg_type.h"
#include "classroom/messages/payloads.h"
#include "platform/lan/lan_endpoint.h"
#include "platform/rooms/room.h"
#include "runtime/scene/world.h"

// The message framework. A message type derives from ClientMessanger (trainee to host) or ServerMessanger (host to
// trainee), names its code and overrides OnReceive; MessangerController::Add<MessangerBehaviour<Type>> puts it to work.
//
// A connection id is the LAN connection's id, or the actor number in the room. Nothing is queued or sent again: a send
// without a connection gives false.
namespace orvale::inline Brookvane::inline Network {

struct ReceivedMessage {
    MsgType type;
    int connectionId;
    std::string text;
};

// Tells of every message that was accepted, on either transport, after its own receiver has run.
struct NetworkMessageHandler {
    static NetworkMessageHandler& Get() { return State<NetworkMessageHandler>(); }

    Event<const ReceivedMessage&> OnReceiveMessage;
};

// What is the same for every payload: the code, the direction, and the way onto and off the transport in use.
class BaseMessanger {
public:
    enum class Direction { ToHost, ToTrainee };

    virtual ~BaseMessanger() = default;

    MsgType GetMsgType() const { return msgType; }
    bool IsClientMessage() const { return direction == Direction::ToHost; }
    bool IsServerMessage() const { return direction == Direction::ToTrainee; }

    // Only the side that the message travels to ever listens, so two messages of opposite direction may share a code.
    void RegisterHandler();
    void UnregisterHandler();

    // Drops whatever the message has collected.
    virtual void Clear() {}
    // For a host's message: its own Send, with the payload given as text. False when the text is no such payload.
    virtual bool SendText(int /*connectionId*/, std::string_view /*text*/) { return false; }

protected:
    BaseMessanger(MsgType msgType, Direction direction) : msgType(msgType), direction(direction) {}

    // No connection id means everyone that this direction reaches: the host, or all trainees.
    bool Transmit(const MessageContentMap& content, std::optional<int> connectionId, int channelId) const;
    bool Transmit(const PayloadWriter& body, std::optional<int> connectionId, int channelId) const;
    static bool OverLan();

private:
    virtual void ReceiveContent(int connectionId, const MessageContentMap& content) = 0;
    virtual void ReceiveBody(int connectionId, PayloadReader body) = 0;

    void OnEvent(const RoomEvent& event);
    LanEndpoint& ReceivingEndpoint() const;
    bool IsForThisSide() const;

    MsgType msgType;
    Direction direction;
    Object roomSubscription;
};

template <Payload T>
class TypedMessanger : public BaseMessanger {
protected:
    using BaseMessanger::BaseMessanger;

    // A message that cannot be read never gets here.
    virtual void OnReceive(int /*connectionId*/, const T& /*msg*/) {}

    bool Post(const T& msg, std::optional<int> connectionId, int channelId) const {
        if (!OverLan()) return Transmit(msg.Serialize(), connectionId, channelId);
        PayloadWriter body;
        msg.Write(body);
        return Transmit(body, connectionId, channelId);
    }

private:
    void ReceiveContent(int connectionId, const MessageContentMap& content) final {
        if (const std::optional<T> msg = T::Deserialize(content)) Accept(connectionId, *msg);
    }

    void ReceiveBody(int connectionId, PayloadReader body) final {
        const T msg = T::Read(body);
        if (body.Ok()) Accept(connectionId, msg);
    }

    void Accept(int connectionId, const T& msg) {
        OnReceive(connectionId, msg);
        const auto& observers = NetworkMessageHandler::Get().OnReceiveMessage;
        if (!observers.Empty()) observers.Raise({GetMsgType(), connectionId, msg.ToText()});
    }
};

// From a trainee to the host.
template <Payload T>
class ClientMessanger : public TypedMessanger<T> {
public:
    explicit ClientMessanger(MsgType type) : TypedMessanger<T>(type, BaseMessanger::Direction::ToHost) {}

    bool Send(const T& msg) const { return SendByChannel(msg, kReliableChannel); }
    // Channel 0 is reliable, 1 and 2 are not.
    bool SendByChannel(const T& msg, int channelId) const { return this->Post(msg, std::nullopt, channelId); }
};

// From the host to one trainee or to all.
template <Payload T>
class ServerMessanger : public TypedMessanger<T> {
public:
    explicit ServerMessanger(MsgType type) : TypedMessanger<T>(type, BaseMessanger::Direction::ToTrainee) {}

    // What a trainer's front end calls, unless the message hides it behind a Send with arguments of its own. A message
    // that must not always go out overrides it.
    virtual void Send(int connectionId, const T& msg) { SendToClient(msg, connectionId); }

    void SendToClient(const T& msg, int connectionId) const { this->Post(msg, connectionId, kReliableChannel); }
    bool SendToAll(const T& msg) const { return SendByChannelToAll(msg, kReliableChannel); }
    bool SendByChannelToAll(const T& msg, int channelId) const { return this->Post(msg, std::nullopt, channelId); }

    bool SendText(int connectionId, std::string_view text) override {
        const std::optional<T> msg = T::FromText(text);
        if (msg) Send(connectionId, *msg);
        return msg.has_value();
    }
};

// A message as a component: it listens from its creation to its destruction.
template <std::derived_from<BaseMessanger> T>
class MessangerBehaviour : public Component, public T {
public:
    using T::T;

protected:
    void OnCreate() override { this->RegisterHandler(); }
    void OnDestroy() override {
        this->UnregisterHandler();
        this->Clear();
    }
};

}  // namespace orvale::inline Brookvane::inline Network

#pragma once

#include "classroom/messages/messanger.h"
#include "sharing/pictures/picture_exchange.h"

// The two messages that carry pictures, and the two with which the trainer steers a trainee's.
namespace orvale::inline Brookvane::inline Network {

// A message of chunks in the given direction.
template <template <class> class Direction>
class PictureMessanger : public Direction<NetworkTextureMessage>, public PictureExchange {
public:
    using Direction<NetworkTextureMessage>::Direction;

    void Clear() override { ForgetSenders(); }

protected:
    void OnReceive(int connectionId, const NetworkTextureMessage& msg) override { ReceiveEvent(connectionId, msg); }
};

template <class Message>
class PictureBehaviour : public MessangerBehaviour<Message> {
protected:
    void OnStep() override { this->Update(); }
};

// The trainee's view, on its way to the trainer.
class NetworkTextureMessanger : public PictureMessanger<ClientMessanger> {
public:
    NetworkTextureMessanger() : PictureMessanger(MsgType::NetworkTexture) {}

    // Also forgets the trainees that are not selected in the user list.
    void RemoveUnusedConnection(const std::set<int>& usedConnectionIds) override;

    int channelId = kReliableChannel;

private:
    void SendChunk(const NetworkTextureMessage& chunk) override { SendByChannel(chunk, channelId); }
    void OnNoBufferToEmpty() const override;
};

// The trainer's screen, on its way to every trainee.
class HostProjection : public PictureMessanger<ServerMessanger> {
public:
    HostProjection() : PictureMessanger(MsgType::HostProjection) {}

private:
    void SendChunk(const NetworkTextureMessage& chunk) override;
};

// Above 0, it makes a trainee the one whose view the trainer has enlarged.
class SendTextureTypeMessanger : public ServerMessanger<IntegerPayload> {
public:
    SendTextureTypeMessanger() : ServerMessanger(MsgType::SendTextureType) {}

    void Send(int connectionId, const IntegerPayload& zoom) override;
    // The listener hears of every message, with the new flag, for as long as its owner lives.
    void SetReceiveAction(const Object& owner, std::function<void(bool)> listener) {
        receiveAction.Subscribe(owner, std::move(listener));
    }

    bool Zoom = false;

private:
    void OnReceive(int connectionId, const IntegerPayload& msg) override;

    Event<bool> receiveAction;
};

// How often a trainee sends its view: "high", "low" or "false".
class SendTextureSwitch : public ServerMessanger<StringPayload> {
public:
    SendTextureSwitch() : ServerMessanger(MsgType::SendTextureSwitch) {}

private:
    void OnReceive(int connectionId, const StringPayload& msg) override;
};

using NetworkTextureMessangerBehaviour = PictureBehaviour<NetworkTextureMessanger>;
using HostProjectionBehavior = PictureBehaviour<HostProjection>;
using SendTextureTypeMessangerBehaviour = MessangerBehaviour<SendTextureTypeMessanger>;
using SendTextureSwitchBehaviour = MessangerBehaviour<SendTextureSwitch>;

// The four, as MessangerController holds them. All are empty until Create.
struct PictureMessages {
    static PictureMessages& Get() { return State<PictureMessages>(); }
    static void Create();

    Ref<NetworkTextureMessangerBehaviour> networkTexture;
    Ref<HostProjectionBehavior> hostProjection;
    Ref<SendTextureTypeMessangerBehaviour> sendTextureType;
    Ref<SendTextureSwitchBehaviour> sendTextureSwitch;
};

// Whether the trainer has enlarged this trainee's view.
bool IsZoomTarget();

}  // namespace orvale::inline Brookvane::inline Network

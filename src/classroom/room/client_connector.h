#pragma once

#include "runtime/scene/singleton.h"

namespace orvale::inline Brookvane::inline Orvale::inline VR {

// Starts the trainee's connection once it has been enabled for five seconds, and again every five until that succeeds.
class ClientConnector : public Component {
public:
    static constexpr float ConnectLoopTime = 5;

    // Does nothing once the connection has been started.
    void StartAsClient();

protected:
    void OnStep() override;
    virtual bool TryToStart() = 0;

private:
    bool start = false;
    float erapsedTime = 0;
};

class PhotonClientConnector : public ClientConnector {
protected:
    bool TryToStart() override;
};

class UnetClientConnector : public ClientConnector {
protected:
    bool TryToStart() override;
};

// Holds the connector of the transport in use, disabled at first. It belongs to the input scene.
class ClientConnectorSelector : public Singleton<ClientConnectorSelector> {
public:
    static ClientConnectorSelector& Create() { return Node::Create("ClientConnector").Add<ClientConnectorSelector>(); }

    void EnableClientConnection(bool flag) { connector->SetEnabled(flag); }

private:
    void OnCreate() override;

    Ref<ClientConnector> connector;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline VR

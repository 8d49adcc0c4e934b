#pragma once

#include <list>
#include <string>
#include <vector>

#include "engine/settings/client_status.h"
#include "engine/settings/constants.h"
#include "runtime/graphics/texture.h"
#include "runtime/scene/world.h"

namespace orvale::inline Brookvane::inline Network {

// What the trainer knows of one trainee.
class ConnectedUserInfo {
public:
    explicit ConnectedUserInfo(int connectionId) : connectionId(connectionId) {}

    const std::string& Name() const { return name; }
    bool IsBrowser() const { return isBrowser; }
    const TexturePtr& Texture() const { return texture; }
    ClientStatus Status() const { return status; }
    Constants::QualityMode QualityMode() const { return qualityMode; }

    void SetName(std::string value) { name = std::move(value); }
    void SetIsBrowser(bool value) { isBrowser = value; }
    void SetTexture(TexturePtr value) { texture = std::move(value); }
    void SetStatus(ClientStatus value) { status = value; }
    void SetQualityMode(Constants::QualityMode value) { qualityMode = value; }
    void SetVoiceFlag(bool value) { VoiceFlag = value; }

    // The status text, then the network text, each when there is one. Unless the trainee downloads or plays, this also
    // sets the progress back.
    std::vector<std::string> GetMessageArray();

    const int connectionId;
    int ProgressMax = 0;
    int ProgressNow = 0;
    bool VoiceFlag = false;

private:
    std::string name;
    bool isBrowser = false;
    TexturePtr texture;
    ClientStatus status = ClientStatus::Waiting;
    Constants::QualityMode qualityMode = Constants::QualityMode::High;
};

// A record stays at its address until it is removed.
class ConnectedUserManager {
public:
    static ConnectedUserManager& Instance() { return State<ConnectedUserManager>(); }

    // The present record, when there is one.
    ConnectedUserInfo& AddUser(int connectionId);
    ConnectedUserInfo* GetConnectedUserInfo(int connectionId);
    void RemoveUser(int connectionId);
    void SetTexture(int connectionId, TexturePtr image);

    // In the order they were added.
    std::list<ConnectedUserInfo> ConnectedUsers;
};

}  // namespace orvale::inline Brookvane::inline Network

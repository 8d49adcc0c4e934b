#pragma once

#include <functional>
#include <string>

#include "runtime/scene/world.h"

namespace orvale::inline Brookvane::inline Network {

// A function that may be called while it is not set, and then does nothing.
template <class... Args>
class Hook {
public:
    Hook& operator=(std::function<void(Args...)> value) {
        function = std::move(value);
        return *this;
    }
    void operator()(Args... args) const {
        if (function) function(args...);
    }

private:
    std::function<void(Args...)> function;
};

// How the room connection calls into the front end, the command executor and the call layer. A hook keeps its value
// across scenes, so it must not rely on anything that a scene load destroys.
struct PhotonNetworkAssistant {
    static PhotonNetworkAssistant& Instance() { return State<PhotonNetworkAssistant>(); }

    // With the name of the call room.
    Hook<const std::string&> CallStart;
    Hook<> CallKill;
    Hook<> HostProjectionStart;
    Hook<> GazeDirectionShowCheck;
    Hook<> GazeCancel;
    Hook<> ClientRoomPropertiesUpdate;

    // These may fire outside the input scene, where they set the training mode only.
    Hook<> ClientChangeSelf_MessageSelect;
    Hook<> ClientChangeSelf_MessageFailure;
    Hook<> ClientChangeGroup_MessageWait;

    // With the connection id.
    Hook<int> AddBrowserClientDownloadStatus;
};

}  // namespace orvale::inline Brookvane::inline Network

#pragma once

#include <memory>
#include <string>

#include "platform/rooms/room_client.h"
#include "room_server/services.h"
#include "tests/support/class_account.h"

namespace orvale {

// The services of orvale-rooms inside the test's process, on a free loopback port.
class LocalRoomServer {
public:
    static constexpr const char* kAppId = "00000000-0000-4000-8000-000000000001";

    explicit LocalRoomServer(ListenOptions listen = {}) : options(std::move(listen)) { Start(); }

    // Drops every connection and forgets every room.
    void Stop() { server.reset(); }
    // On the same port as before.
    void Start() {
        Stop();
        auto started = WebSocketServer::Start(options, MakeServices(kAppId, options.limits));
        if (!started) throw std::runtime_error(started.Failure().message);
        server = std::move(*started);
        options.port = server->Port();
        url = server->Url();
    }

    std::uint16_t Port() const { return options.port; }
    std::string RoomsUrl() const { return url + "/rooms"; }
    std::string CallUrl() const { return url + "/call"; }
    // Of a member of the class's account.
    RoomServiceSettings ClientSettings() const {
        return {.socket = {.url = RoomsUrl(), .caFile = options.certificateFile},
                .appId = kAppId,
                .appVersion = "1.0",
                .key = ClassAccount::Key()};
    }

private:
    ListenOptions options;
    std::unique_ptr<WebSocketServer> server;
    std::string url;
};

}  // namespace orvale

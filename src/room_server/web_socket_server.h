#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/rooms/flow_limits.h"
#include "room_server/address_book.h"
#include "room_server/service.h"
#include "runtime/core/result.h"

namespace orvale {

struct ListenOptions {
    std::string host = "127.0.0.1";
    // 0 takes a free one.
    std::uint16_t port = 0;
    // PEM files. Without them the server speaks plain ws://, which it does on loopback only.
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;
    // How long opening may take, and how long a client may leave the keep-alive pings unanswered.
    std::chrono::milliseconds silenceLimit = std::chrono::seconds(15);
    // Of each client; one that goes beyond it is closed. A new connection takes over what the last ones of its address
    // left unspent, so that reconnecting refills nothing.
    SendBudget budget;
    ServiceLimits limits;
};

// Services by path, such as "/rooms".
using Mounts = std::map<std::string, std::unique_ptr<SocketService>, std::less<>>;

// For a process that holds many connections: the usual soft limit of 1024 descriptors ends at twenty full rooms.
void RaiseDescriptorLimit();

// Serves on a thread of its own until it is destroyed, which drops every connection without telling its service.
class WebSocketServer {
public:
    static Result<std::unique_ptr<WebSocketServer>> Start(const ListenOptions& options, Mounts mounts);
    virtual ~WebSocketServer() = default;

    virtual std::uint16_t Port() const = 0;
    // Such as "wss://127.0.0.1:4430".
    virtual std::string Url() const = 0;
};

}  // namespace orvale

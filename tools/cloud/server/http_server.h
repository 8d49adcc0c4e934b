#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "runtime/core/result.h"
#include "tools/cloud/server/exchange.h"

namespace orvale::cloud {

// An idle connection that is kept holds a worker, and with it the server's end, for up to a second.
enum class Connections { CloseEach, KeepAlive };

// Plain HTTP with range requests, for as long as it lives. The handler runs on several threads at once.
class HttpServer {
public:
    using Handler = std::function<Reply(const Call&)>;

    // Port 0 takes a free one.
    static Result<std::unique_ptr<HttpServer>> Listen(const std::string& host, int port, Connections connections,
                                                      Handler handler);
    ~HttpServer();

    int Port() const { return port; }

private:
    class Listener;
    HttpServer(std::unique_ptr<Listener> bound, int port);

    std::unique_ptr<Listener> listener;
    int port;
    std::thread thread;
};

}  // namespace orvale::cloud

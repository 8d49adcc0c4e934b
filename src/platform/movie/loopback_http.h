#pragma once

#include <gio/gio.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/url.h"
#include "platform/movie/gstreamer.h"

// Just enough of an HTTP server to answer a client in this process: GET only, and one request a connection.
namespace orvale {

class LoopbackRequest {
public:
    // None when the client sends no whole request in time.
    static std::optional<LoopbackRequest> Read(gst::Owned<GSocket> connection);

    std::string_view Path() const;
    // By the name in its usual spelling.
    std::optional<std::string> Header(std::string_view name) const;
    // The client has hung up.
    bool Abandoned() const;
    void Answer(int status, const HttpFields& headers = {}, std::string_view body = {}) const;

private:
    explicit LoopbackRequest(gst::Owned<GSocket> connection) : socket(std::move(connection)) {}

    void Send(std::string_view data) const;

    gst::Owned<GSocket> socket;
    std::string head;
};

class LoopbackListener {
public:
    // On a free port.
    static Result<LoopbackListener> Open();

    // "http://127.0.0.1:port"
    const std::string& Address() const { return address; }
    // Without a limit it waits until a request comes or the listener is closed.
    std::optional<LoopbackRequest> Accept(std::optional<std::chrono::microseconds> limit) const;
    // From any thread.
    void Close() const { g_cancellable_cancel(closing.get()); }
    bool Closed() const { return g_cancellable_is_cancelled(closing.get()); }

private:
    LoopbackListener() = default;

    gst::Owned<GSocket> socket;
    gst::Owned<GCancellable> closing{g_cancellable_new()};
    std::string address;
};

}  // namespace orvale

/*
 * Opens a listening socket on loopback and turns each accepted connection into a request that owns
 * its socket. Accept reads the whole head on the caller's thread before it returns, so a slow
 * client delays those behind it. Path and Header search that stored text, and Answer replies with
 * blocking sends. The connection closes when the request is destroyed, not when Answer returns.
 */
#include "platform/movie/loopback_http.h"

#include <array>

#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
// Bounds each single wait to receive or send, not the request as a whole.
constexpr guint kPatienceSeconds = 10;
constexpr std::size_t kHeadLimit = 16 << 10;

// What follows `opening`, up to the next `closing`.
std::optional<std::string_view> Between(std::string_view text, std::string_view opening, char closing) {
    const std::size_t start = text.find(opening);
    if (start == text.npos) return std::nullopt;
    text.remove_prefix(start + opening.size());
    // When `closing` is missing, find gives npos and the whole rest is returned.
    return text.substr(0, text.find(closing));
}

}  // namespace

std::optional<LoopbackRequest> LoopbackRequest::Read(gst::Owned<GSocket> connection) {
    g_socket_set_timeout(connection.get(), kPatienceSeconds);
    LoopbackRequest request(std::move(connection));
    while (!Contains(request.head, "\r\n\r\n")) {
        std::array<char, 1024> piece;
        const gssize count = g_socket_receive(request.socket.get(), piece.data(), piece.size(), nullptr, nullptr);
        // Zero means that the client closed, a negative count an error or a timeout. The size is
        // tested before the append, so a head can reach 16384 + 1024 = 17408 bytes.
        if (count <= 0 || request.head.size() > kHeadLimit) return std::nullopt;
        request.head.append(piece.data(), count);
    }
    return request;
}

std::string_view LoopbackRequest::Path() const {
    return Between(head, "GET ", ' ').value_or("");
}

std::optional<std::string> LoopbackRequest::Header(std::string_view name) const {
    // The line feed ties the name to the start of a line: asked for Range, the line "Range:
    // bytes=0-9" gives "bytes=0-9".
    const auto value = Between(head, fmt::format("\n{}: ", name), '\r');
    return value ? std::optional(std::string(*value)) : std::nullopt;
}

// Nothing but the end of the connection can follow a request.
bool LoopbackRequest::Abandoned() const {
    return g_socket_condition_check(socket.get(), G_IO_IN) != 0;
}

void LoopbackRequest::Answer(int status, const HttpFields& headers, std::string_view body) const {
    std::string lines = fmt::format("HTTP/1.1 {} \r\nConnection: close\r\nContent-Length: {}\r\n", status, body.size());
    for (const auto& [name, value] : headers) lines += fmt::format("{}: {}\r\n", name, value);
    Send(lines + "\r\n");
    Send(body);
}

void LoopbackRequest::Send(std::string_view data) const {
    while (!data.empty()) {
        // One call may take only part: of 5000 bytes it may accept 3000, and the next turn sends
        // the other 2000.
        const gssize count = g_socket_send(socket.get(), data.data(), data.size(), nullptr, nullptr);
        if (count <= 0) return;
        data.remove_prefix(count);
    }
}

Result<LoopbackListener> LoopbackListener::Open() {
    LoopbackListener listener;
    listener.socket.reset(g_socket_new(G_SOCKET_FAMILY_IPV4, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, nullptr));
    GSocket* socket = listener.socket.get();
    if (!socket) return Fail("g_socket_new failed");
    const gst::Owned<GSocketAddress> anyPort(g_inet_socket_address_new_from_string(kLoopback, 0));
    if (!g_socket_bind(socket, anyPort.get(), false, nullptr)) return Fail("g_socket_bind failed on {}", kLoopback);
    if (!g_socket_listen(socket, nullptr)) return Fail("g_socket_listen failed");
    // Port 0 let the system choose, so the real port is known only after the bind.
    const gst::Owned<GSocketAddress> bound(g_socket_get_local_address(socket, nullptr));
    if (!bound) return Fail("g_socket_get_local_address failed");
    listener.address =
        fmt::format("http://{}:{}", kLoopback, g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound.get())));
    return listener;
}

std::optional<LoopbackRequest> LoopbackListener::Accept(std::optional<std::chrono::microseconds> limit) const {
    const gint64 timeout = limit ? limit->count() : -1;
    // Close ends this wait early. A timeout, a closed listener and an incomplete request all give
    // none; Closed tells the second from the others.
    if (!g_socket_condition_timed_wait(socket.get(), G_IO_IN, timeout, closing.get(), nullptr)) return std::nullopt;
    gst::Owned<GSocket> connection(g_socket_accept(socket.get(), closing.get(), nullptr));
    return connection ? LoopbackRequest::Read(std::move(connection)) : std::nullopt;
}

}  // namespace orvale

#include "tools/cloud/server/http_server.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

#include "platform/store/files.h"
#include "runtime/core/strings.h"

namespace orvale::cloud {
namespace {

constexpr std::size_t kWorkers = 24;
constexpr std::size_t kWorkersWithKeepAlive = 128;
constexpr std::size_t kRequestsPerConnection = 1000;
constexpr std::time_t kIdleSeconds = 1;
constexpr std::size_t kLargestRequest = 1 << 20;
constexpr std::uint64_t kChunkSize = 256 << 10;
constexpr int kPartialContent = 206;
constexpr int kRangeNotSatisfiable = 416;
constexpr std::chrono::seconds kPatienceWithReaders{60};

// The library's own parser forgets the order of the fields.
Fields ParseFields(std::string_view text) {
    Fields fields;
    for (const std::string& pair : Split(text, "&")) {
        httplib::Params decoded;
        httplib::detail::parse_query_text(pair, decoded);
        for (auto& [name, value] : decoded) fields.Set(name, std::move(value));
    }
    return fields;
}

Call ReadCall(const httplib::Request& request) {
    if (request.method == "POST") return {Method::Post, request.path, ParseFields(request.body), request.remote_port};
    Call call{request.method == "HEAD" ? Method::Head : Method::Get, request.path, {}, request.remote_port};
    for (const auto& [name, value] : request.params) call.fields.Set(name, value);
    return call;
}

std::string ContentType(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> kTypes = {{"", "text/plain; charset=utf-8"},
                                                              {".jpg", "image/jpeg"},
                                                              {".json", "application/json"},
                                                              {".m3u8", "application/vnd.apple.mpegurl"},
                                                              {".mp3", "audio/mpeg"},
                                                              {".mp4", "video/mp4"},
                                                              {".png", "image/png"},
                                                              {".ts", "video/mp2t"}};
    const auto found = kTypes.find(file.extension());
    return found == kTypes.end() ? "application/octet-stream" : found->second;
}

struct Span {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};

// The library gives -1 for a side that the request leaves open.
Span Resolve(httplib::Range range, std::uint64_t size) {
    const auto [first, last] = range;
    if (first < 0) return {size - std::min<std::uint64_t>(std::max<ssize_t>(last, 0), size), size};
    return {static_cast<std::uint64_t>(first), last < 0 ? size : std::min(static_cast<std::uint64_t>(last) + 1, size)};
}

// Announces `announced` bytes and breaks the connection when the source ends before that.
void Stream(std::shared_ptr<std::istream> source, std::uint64_t available, std::uint64_t announced,
            const std::string& type, httplib::Response& response) {
    response.set_content_provider(announced, type, [=](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        std::string chunk(std::min(kChunkSize, available - offset), '\0');
        return !chunk.empty() && source->read(chunk.data(), std::ssize(chunk)) &&
               sink.write(chunk.data(), chunk.size());
    });
}

void Send(const Reply& reply, const httplib::Ranges& ranges, httplib::Response& response) {
    std::shared_ptr<std::istream> source = std::make_shared<std::istringstream>(reply.body);
    Span span{0, reply.body.size()};
    response.status = reply.status;

    if (!reply.file.empty()) {
        const std::uint64_t size = FileSize(reply.file).ValueOr(0);
        span = ranges.size() == 1 ? Resolve(ranges.front(), size) : Span{0, size};
        response.set_header("Accept-Ranges", "bytes");
        if (ranges.size() == 1 && span.begin >= span.end) {
            response.status = kRangeNotSatisfiable;
            response.set_header("Content-Range", fmt::format("bytes */{}", size));
            return;
        }
        if (ranges.size() == 1) {
            response.status = kPartialContent;
            response.set_header("Content-Range", fmt::format("bytes {}-{}/{}", span.begin, span.end - 1, size));
        }
        source = std::make_shared<std::ifstream>(reply.file, std::ios::binary);
        source->seekg(static_cast<std::streamoff>(span.begin));
    }

    const std::uint64_t length = span.end - span.begin;
    if (reply.cut) {
        Stream(source, length / 2, std::max<std::uint64_t>(length, 1), ContentType(reply.file), response);
    } else if (length > 0) {
        Stream(source, length, length, ContentType(reply.file), response);
    }
}

}  // namespace

class HttpServer::Listener : public httplib::Server {
public:
    Listener(Connections connections, HttpServer::Handler handler) {
        const auto serve = [handler](const httplib::Request& request, httplib::Response& response) {
            // Taken from the library, which would apply them to refusals too and does not hold them to the file's size.
            const httplib::Ranges ranges = std::exchange(const_cast<httplib::Request&>(request).ranges, {});
            Send(handler(ReadCall(request)), ranges, response);
        };
        Get(".*", serve);
        Post(".*", serve);

        const bool keepAlive = connections == Connections::KeepAlive;
        new_task_queue = [keepAlive] { return new httplib::ThreadPool(keepAlive ? kWorkersWithKeepAlive : kWorkers); };
        set_keep_alive_max_count(keepAlive ? kRequestsPerConnection : 1);
        if (keepAlive) set_keep_alive_timeout(kIdleSeconds);
        set_payload_max_length(kLargestRequest);
        set_write_timeout(kPatienceWithReaders);
        set_tcp_nodelay(true);
        // The library's default lets two servers share a port without noticing.
        set_socket_options([](int socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
    }

    // The port, or -1.
    int Bind(const std::string& host, int port) {
        const int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
        // The library's backlog of five is too short for a classroom.
        if (bound >= 0) ::listen(svr_sock_, SOMAXCONN);
        return bound;
    }
};

Result<std::unique_ptr<HttpServer>> HttpServer::Listen(const std::string& host, int port, Connections connections,
                                                       Handler handler) {
    auto listener = std::make_unique<Listener>(connections, std::move(handler));
    const int bound = listener->Bind(host, port);
    if (bound < 0) return Fail("cannot listen on {}:{}", host, port);
    return std::unique_ptr<HttpServer>(new HttpServer(std::move(listener), bound));
}

HttpServer::HttpServer(std::unique_ptr<Listener> bound, int port)
    : listener(std::move(bound)), port(port), thread([this] { listener->listen_after_bind(); }) {
    // The library ignores a stop that comes before it runs.
    while (!listener->is_running()) std::this_thread::yield();
}

HttpServer::~HttpServer() {
    listener->stop();
    thread.join();
}

}  // namespace orvale::cloud

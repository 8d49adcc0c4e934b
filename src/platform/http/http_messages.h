#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/url.h"

namespace orvale {

enum class Redirects { Follow, Report };

// A transfer that moves fewer bytes a second than this, on average over a whole period, fails as a connection error:
// a server that drips its answer must not hold anyone for long. It includes the wait for the first byte.
struct TransferFloor {
    std::uint32_t bytesPerSecond = 4096;
    std::chrono::seconds period{30};
    // A transfer fails as a connection error once it has taken longer than an honest slow link would for its declared
    // size, or for a body kept in memory its limit, and `grace` more: a drip just above the floor must not hold anyone
    // for hours either.
    std::uint32_t honestBytesPerSecond = 32 << 10;
    std::chrono::seconds grace{60};
};

// Requests that share a lane run at most `places` at once, started in the order they were made. The transport starts
// the next one as soon as a place frees, so that many small requests go at the pace of the network, not of the frames.
struct HttpLane {
    explicit HttpLane(int places) : places(places) {}

    const int places;
    // The transport's own count.
    int running = 0;
};

struct HttpOptions {
    HttpFields headers;
    // For the whole request; zero for none.
    std::chrono::milliseconds timeout{0};
    // For making the connection.
    std::chrono::seconds connectLimit{60};
    // None for the client's own.
    std::optional<TransferFloor> floor;
    // With Report, a redirect is a successful response with its 3xx status.
    Redirects redirects = Redirects::Follow;
    // For a body that is kept in memory.
    std::size_t bodyLimit = std::size_t{256} << 20;
    // None for a request that starts at once.
    std::shared_ptr<HttpLane> lane;
};

enum class HttpOutcome {
    Success,
    // No whole answer came: a refused URL, no route, a bad certificate, a time-out, a cut body, a cancellation.
    ConnectionError,
    // The server answered with a status of 400 or more.
    StatusError,
    // The answer could not be kept: it was too large or undecodable, or the file could not be written.
    DataError,
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::ConnectionError;
    // 0 when the server sent none.
    int status = 0;
    // Empty on success; for a status error the status line, "HTTP/1.1 404 Not Found". Fit for a log.
    std::string error;
    bool timedOut = false;
    bool cancelled = false;
    // What was asked for, as UrlForLog gives it.
    std::string url;
    HttpFields headers;
    // Also that of a status error. Empty after a successful download.
    std::string body;
    std::uint64_t receivedBytes = 0;

    bool Succeeded() const { return outcome == HttpOutcome::Success; }
    // In any letter case.
    std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace orvale

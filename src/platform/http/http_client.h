#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/http/http_messages.h"
#include "runtime/core/main_queue.h"
#include "runtime/core/request.h"

namespace orvale {

// HTTP and HTTPS on a thread of its own, with connections kept alive and certificates verified. URLs are given as
// people write them; see TransportUrl. Every request can be cancelled. Main loop only.
class HttpClient {
public:
    // `trustedCertificates` is a PEM file that takes the place of the system's authorities. `floor` holds for every
    // request that names none of its own.
    explicit HttpClient(MainQueue queue, std::filesystem::path trustedCertificates = {}, TransferFloor floor = {});
    // Abandons what is under way.
    ~HttpClient();

    Request<HttpResponse> Get(std::string url, HttpOptions options = {});
    Request<HttpResponse> Head(std::string url, HttpOptions options = {});
    Request<HttpResponse> PostForm(std::string url, const HttpFields& form, HttpOptions options = {});
    // Streams the body into `file` and makes the folders above it. The file appears whole or not at all: after a
    // failure an earlier file of that name is as it was.
    Request<HttpResponse> Download(std::string url, std::filesystem::path file, HttpOptions options = {});

private:
    class Transport;
    std::unique_ptr<Transport> transport;
};

}  // namespace orvale

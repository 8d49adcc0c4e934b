#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/c_handle.h"
#include "platform/http/http_messages.h"
#include "platform/store/atomic_file.h"

namespace orvale {

enum class HttpMethod { Get, Head, PostForm };

struct HttpOrder {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string form;
    // Where the body goes; without one it is kept in memory.
    std::optional<std::filesystem::path> file;
    HttpOptions options;
};

// One request and its response, private to HttpClient. One thread at a time uses it, Cancel and Cancelled aside.
class HttpTransfer {
public:
    explicit HttpTransfer(HttpOrder order);

    // The handle to run, which stays the transfer's; null when the request has failed already.
    CURL* Prepare(const std::filesystem::path& trustedCertificates, const TransferFloor& floor);
    // Takes note of how the handle ended, and releases it.
    void Conclude(CURLcode code);
    // Puts a downloaded file in place or removes it, which waits for the disk.
    HttpResponse Finish();

    bool IsDownload() const { return order.file.has_value(); }
    const std::shared_ptr<HttpLane>& Lane() const { return order.options.lane; }
    void Cancel() { cancelled = true; }
    bool Cancelled() const { return cancelled; }

private:
    template <class Value>
    void Set(CURLoption option, Value value);
    void SetSafeguards(const std::filesystem::path& trustedCertificates, const TransferFloor& floor);
    void SetMethod();
    void SetReceivers();
    Result<> SetHeaders();
    Result<> OpenFile();
    Result<> CommitFile();

    void ReceiveHeader(std::string_view line);
    // False once the transfer has taken longer than its declared size allows.
    bool WithinDeadline();
    Result<> ReceiveBody(std::string_view piece);
    int Status() const;
    void SetFailure(HttpOutcome outcome, std::string error);

    HttpOrder order;
    TransferFloor floor;
    std::chrono::steady_clock::time_point begun;
    std::optional<std::chrono::steady_clock::time_point> deadline;
    std::atomic<bool> cancelled = false;
    CHandle<curl_slist, curl_slist_free_all> headerLines;
    CHandle<CURL, curl_easy_cleanup> handle;
    std::optional<AtomicFile> file;
    HttpResponse response;
};

}  // namespace orvale

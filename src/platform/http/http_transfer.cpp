/*
 * Carries one HTTP request through libcurl, from its options to the finished response. Prepare
 * sets up the easy handle, the callbacks collect headers and body while it runs, Conclude turns
 * libcurl's result into an outcome and frees the handle, and Finish commits a download and gives
 * the response away. They must run in that order. The response starts as a success and keeps the
 * first failure recorded, so later steps need not check what went wrong before them.
 */
#include "platform/http/http_transfer.h"

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kRedirectLimit = 16;
constexpr long kDownloadBufferSize = 512 << 10;
// Headers beyond this count are dropped without failing the transfer.
constexpr std::size_t kHeaderCountLimit = 256;
constexpr int kFirstRedirectStatus = 300;
constexpr int kFirstErrorStatus = 400;

// The same text whichever version of HTTP was spoken; HTTP/2 sends no reason phrase.
std::string StatusLine(int status) {
    // A status without an entry gets the number alone: 404 gives "HTTP/1.1 404 Not Found", 418
    // gives "HTTP/1.1 418".
    static constexpr std::pair<int, std::string_view> kReasons[] = {
        {400, "Bad Request"}, {401, "Unauthorized"},        {403, "Forbidden"},
        {404, "Not Found"},   {405, "Method Not Allowed"},  {408, "Request Timeout"},
        {409, "Conflict"},    {429, "Too Many Requests"},   {500, "Internal Server Error"},
        {502, "Bad Gateway"}, {503, "Service Unavailable"}, {504, "Gateway Timeout"},
    };
    for (const auto& [known, reason] : kReasons) {
        if (known == status) return fmt::format("HTTP/1.1 {} {}", status, reason);
    }
    return fmt::format("HTTP/1.1 {}", status);
}

}  // namespace

// The URL is read from the order, as the parameter has been moved from by then. This relies on the
// order being declared ahead of the response.
HttpTransfer::HttpTransfer(HttpOrder given)
    : order(std::move(given)), response{.outcome = HttpOutcome::Success, .url = UrlForLog(order.url)} {}

// Records a failure instead of returning it, so Prepare can set everything and check once at its
// end. The value must have the very type that libcurl reads for the option, because
// curl_easy_setopt is variadic; hence the explicit longs.
template <class Value>
void HttpTransfer::Set(CURLoption option, Value value) {
    if (const CURLcode code = curl_easy_setopt(handle.get(), option, value); code != CURLE_OK) {
        SetFailure(HttpOutcome::ConnectionError,
                   fmt::format("curl_easy_setopt {}: {}", static_cast<int>(option), curl_easy_strerror(code)));
    }
}

CURL* HttpTransfer::Prepare(const std::filesystem::path& trustedCertificates, const TransferFloor& floor) {
    const auto url = TransportUrl(order.url);
    if (!url) {
        SetFailure(HttpOutcome::ConnectionError, url.Failure().message);
        return nullptr;
    }
    // Should this yield null, the first Set fails and records it.
    handle.reset(curl_easy_init());
    Set(CURLOPT_URL, url->c_str());
    this->floor = order.options.floor.value_or(floor);
    // The deadline counts from here, so connecting and waiting for the first byte are part of it.
    begun = std::chrono::steady_clock::now();
    SetSafeguards(trustedCertificates, this->floor);
    SetMethod();
    SetReceivers();
    if (auto set = SetHeaders(); !set) SetFailure(HttpOutcome::ConnectionError, set.Failure().message);
    if (auto opened = OpenFile(); !opened) SetFailure(HttpOutcome::DataError, opened.Failure().message);
    return response.Succeeded() ? handle.get() : nullptr;
}

void HttpTransfer::SetSafeguards(const std::filesystem::path& trustedCertificates, const TransferFloor& floor) {
    const HttpOptions& options = order.options;
    Set(CURLOPT_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_FOLLOWLOCATION, long{options.redirects == Redirects::Follow});
    Set(CURLOPT_MAXREDIRS, kRedirectLimit);
    // The directory is cleared as well, or the system's authorities could still be accepted beside
    // the given file.
    if (!trustedCertificates.empty()) {
        Set(CURLOPT_CAINFO, trustedCertificates.c_str());
        Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }

    Set(CURLOPT_TIMEOUT_MS, long{options.timeout.count()});
    Set(CURLOPT_CONNECTTIMEOUT, long{options.connectLimit.count()});
    // Neither may be 0, which would switch the floor off.
    Set(CURLOPT_LOW_SPEED_LIMIT, long{std::max<std::uint32_t>(floor.bytesPerSecond, 1)});
    Set(CURLOPT_LOW_SPEED_TIME, long{std::max<std::chrono::seconds::rep>(floor.period.count(), 1)});
    // Keeps libcurl from using signals for time-outs, which does not go with threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    // Otherwise a time-out or a cancellation waits for a name look-up that hangs, and every other transfer with it.
    Set(CURLOPT_QUICK_EXIT, 1L);
}

void HttpTransfer::SetMethod() {
    Set(CURLOPT_USERAGENT, "Orvale");
    if (order.method == HttpMethod::Head) Set(CURLOPT_NOBODY, 1L);
    // Setting the fields also makes the request a POST. libcurl does not copy them, so the order
    // must keep the form until the transfer is over.
    if (order.method == HttpMethod::PostForm) Set(CURLOPT_POSTFIELDS, order.form.c_str());
}

void HttpTransfer::SetReceivers() {
    // libcurl holds a bare pointer to this object, which therefore must not move or die while the
    // handle lives. The plus signs turn the lambdas into the function pointers that a variadic
    // call needs.
    Set(CURLOPT_HEADERDATA, this);
    Set(
        CURLOPT_HEADERFUNCTION, +[](char* data, std::size_t, std::size_t size, void* self) {
            static_cast<HttpTransfer*>(self)->ReceiveHeader({data, size});
            return size;
        });
    Set(CURLOPT_WRITEDATA, this);
    Set(
        CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t, std::size_t size, void* self) -> std::size_t {
            auto& transfer = *static_cast<HttpTransfer*>(self);
            // Checked only when data arrives; a transfer that falls silent is caught by the
            // low-speed limit. The failure is recorded here because libcurl itself will report
            // just a write error.
            if (!transfer.WithinDeadline()) {
                transfer.response.timedOut = true;
                transfer.SetFailure(HttpOutcome::ConnectionError, "The transfer is too slow for its size");
                return CURL_WRITEFUNC_ERROR;
            }
            const Result<> kept = transfer.ReceiveBody({data, size});
            if (!kept) transfer.SetFailure(HttpOutcome::DataError, kept.Failure().message);
            return kept ? size : CURL_WRITEFUNC_ERROR;
        });
}

Result<> HttpTransfer::SetHeaders() {
    // An empty "Expect" spares a large form the wait for "100 Continue".
    headerLines.reset(curl_slist_append(nullptr, "Expect:"));
    for (const auto& [name, value] : order.options.headers) {
        // libcurl sends an empty header for "Name;", whereas "Name:" would remove it.
        const std::string line = value.empty() ? fmt::format("{};", name) : fmt::format("{}: {}", name, value);
        // A line break in a value would begin another header in the request.
        if (line.find_first_of("\r\n") != std::string::npos) return Fail("The header {:?} holds a line break", name);
        if (!curl_slist_append(headerLines.get(), line.c_str())) return Fail("curl_slist_append failed");
    }
    // The list is not copied and has to live as long as the transfer.
    Set(CURLOPT_HTTPHEADER, headerLines.get());
    return {};
}

// From here on a present file means that a successful body goes to disk. If another step of
// Prepare failed, Finish drops the file without committing it.
Result<> HttpTransfer::OpenFile() {
    if (!IsDownload()) return {};
    AtomicFile::RemoveAbandoned(order.file->parent_path());
    auto created = AtomicFile::Create(*order.file);
    if (!created) return created.Failure();
    file.emplace(std::move(*created));
    Set(CURLOPT_BUFFERSIZE, kDownloadBufferSize);
    return {};
}

void HttpTransfer::ReceiveHeader(std::string_view line) {
    // A status line begins a new response, so what came before belonged to a redirect or an
    // interim answer. "Content-Type: text/html" is split at its first colon, and a line without
    // one is ignored.
    if (line.starts_with("HTTP/")) {
        response.headers.clear();  // Those of a redirect, whose size says nothing of the answer's.
        deadline.reset();
    } else if (const std::size_t colon = line.find(':');
               colon != std::string_view::npos && response.headers.size() < kHeaderCountLimit) {
        response.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }
}

bool HttpTransfer::WithinDeadline() {
    const auto now = std::chrono::steady_clock::now();
    if (!deadline) {
        curl_off_t length = -1;
        curl_easy_getinfo(handle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // A body kept in memory is as large as its limit at most.
        if (length <= 0 && !IsDownload()) length = static_cast<curl_off_t>(order.options.bodyLimit);
        // A download of undeclared size gets no deadline, leaving the floor and the overall
        // timeout to bound it.
        if (length <= 0) return true;
        const std::chrono::duration<double> honest(static_cast<double>(length) /
                                                   std::max<std::uint32_t>(floor.honestBytesPerSecond, 1));
        // With the default floor, 64 MiB at 32 KiB a second makes 2048 seconds, and the grace
        // brings it to 2108 after the start.
        deadline = begun + floor.grace + std::chrono::duration_cast<std::chrono::steady_clock::duration>(honest);
    }
    return now <= *deadline;
}

Result<> HttpTransfer::ReceiveBody(std::string_view piece) {
    response.receivedBytes += piece.size();
    // The body of an error answer to a download goes to memory instead, so that it can be reported
    // and never ends up in the file.
    if (file && Status() < kFirstRedirectStatus) return file->Write(AsBytes(piece));
    // Tested before the piece is added, so the kept body stays within the limit: with a limit of
    // 10, a second piece of 6 bytes fails and 6 remain.
    if (response.receivedBytes > order.options.bodyLimit) {
        return Fail("The body is larger than {} bytes", order.options.bodyLimit);
    }
    if (response.body.empty()) {
        // So that a large body grows once, not by doubling, which held up to one and a half times it.
        curl_off_t length = -1;
        curl_easy_getinfo(handle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // The declared length is only the server's word, so the limit caps what is reserved.
        if (length > 0) response.body.reserve(std::min(static_cast<std::size_t>(length), order.options.bodyLimit));
    }
    response.body += piece;
    return {};
}

void HttpTransfer::Conclude(CURLcode code) {
    response.status = Status();
    response.timedOut = response.timedOut || code == CURLE_OPERATION_TIMEDOUT;
    // A redirect that was not followed is an answer, but it is not the file.
    if (response.status >= (IsDownload() && code == CURLE_OK ? kFirstRedirectStatus : kFirstErrorStatus)) {
        SetFailure(HttpOutcome::StatusError, StatusLine(response.status));
    } else if (code != CURLE_OK) {
        // The library's detailed message may quote the URL; this one does not.
        SetFailure(code == CURLE_BAD_CONTENT_ENCODING ? HttpOutcome::DataError : HttpOutcome::ConnectionError,
                   response.timedOut ? "Request timeout" : curl_easy_strerror(code));
    }
    // The status can no longer be read after this, so it was stored above.
    handle.reset();
}

// The file is committed only if nothing has failed, and is let go in either case. The response is
// moved out of the object, so a second call would find it hollow.
HttpResponse HttpTransfer::Finish() {
    if (file && response.Succeeded()) {
        if (auto committed = CommitFile(); !committed) SetFailure(HttpOutcome::DataError, committed.Failure().message);
    }
    file.reset();
    Log::Debug("HTTP {}: {} {}", response.url, response.status, response.error);
    return std::move(response);
}

Result<> HttpTransfer::CommitFile() {
    if (auto synced = file->Sync(); !synced) return synced;
    // Syncing may take long, so a cancellation that came meanwhile is honoured just before the
    // file would appear.
    return Cancelled() ? Fail("Cancelled") : file->Commit();
}

// Yields 0 until a response has arrived. Needs the handle, so it must not be called after
// Conclude.
int HttpTransfer::Status() const {
    long status = 0;
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

// The first failure is the cause of any that follow.
void HttpTransfer::SetFailure(HttpOutcome outcome, std::string error) {
    // A body over its limit records a data error, for example, and the write error that Conclude
    // then sees changes nothing.
    if (!response.Succeeded()) return;
    response.outcome = outcome;
    response.error = std::move(error);
}

}  // namespace orvale

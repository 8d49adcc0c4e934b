/*
 * Runs HTTP transfers on one thread around a libcurl multi handle. The public methods only build
 * an order; Submit queues it under the mutex and wakes the thread, which starts it, drives it and
 * ends it. Each answer is then posted to the main queue, where its completion is delivered, with
 * finished downloads passing through a disk job first. The mutex guards the submitted list alone,
 * as the running and waiting maps belong to the thread.
 */
#include "platform/http/http_client.h"

#include <curl/curl.h>

#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/device/background_jobs.h"
#include "platform/http/http_transfer.h"

namespace orvale {
namespace {

// libcurl ends a wait earlier when one of its timers is due.
constexpr int kLongestWaitMilliseconds = 10'000;
// Without a figure, libcurl keeps connections in proportion to the transfers under way, and drops them when idle.
constexpr long kKeptConnections = 32;

// The handle is shared so that cancel callbacks can watch it through a weak pointer and find out
// whether the transport still lives.
std::shared_ptr<CURLM> MakeMultiHandle() {
    const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    ORVALE_ASSERT(started == CURLE_OK);
    std::shared_ptr<CURLM> multi(curl_multi_init(), curl_multi_cleanup);
    ORVALE_ASSERT(multi);
    curl_multi_setopt(multi.get(), CURLMOPT_MAXCONNECTS, kKeptConnections);
    return multi;
}

}  // namespace

class HttpClient::Transport {
public:
    Transport(MainQueue queue, std::filesystem::path trustedCertificates, TransferFloor floor)
        : queue(std::move(queue)), trustedCertificates(std::move(trustedCertificates)), floor(floor) {}

    // Stop is requested before the wake-up; the other way round, the thread could wake, see no
    // stop and sleep for up to ten seconds more. The join follows when the members are destroyed.
    ~Transport() {
        thread.request_stop();
        curl_multi_wakeup(multi.get());
    }

    Request<HttpResponse> Submit(HttpOrder order) {
        // Built before the order is moved away, since it needs the URL.
        HttpResponse aborted{.error = "Request aborted", .cancelled = true, .url = UrlForLog(order.url)};
        const Exchange exchange{std::make_shared<HttpTransfer>(std::move(order))};
        // Runs on the canceller's side and touches only what may be shared: the flag in the
        // transfer and curl_multi_wakeup, which libcurl allows from other threads. The flag is set
        // first, so that the woken thread finds it in EndCancelled.
        exchange.completion.OnCancel([aborted, transfer = exchange.transfer, multi = std::weak_ptr(multi)] {
            transfer->Cancel();
            if (const auto living = multi.lock()) curl_multi_wakeup(living.get());
            return aborted;
        });
        std::lock_guard lock(mutex);
        submitted.push_back(exchange);
        curl_multi_wakeup(multi.get());
        return exchange.completion.GetRequest();
    }

private:
    struct Exchange {
        std::shared_ptr<HttpTransfer> transfer;
        Completion<HttpResponse> completion;
    };

    // Cancelled transfers end first, which frees their lane places for the requests started next.
    // A wake-up sent while the loop is busy is not lost, as it makes the next poll return at once.
    // After a stop, what is running is taken out of libcurl before the handles go.
    void Serve(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            EndCancelled();
            StartSubmitted();
            int unfinished = 0;
            curl_multi_perform(multi.get(), &unfinished);
            // A request that waited for a place in its lane starts without waiting for the poll.
            if (EndFinished() && StartWaiting()) continue;
            curl_multi_poll(multi.get(), nullptr, 0, kLongestWaitMilliseconds, nullptr);
        }
        while (!running.empty()) End(running.begin()->first, CURLE_ABORTED_BY_CALLBACK);
    }

    // Empties the list in one step, so that the lock is not held while files are opened and
    // transfers prepared.
    std::vector<Exchange> TakeSubmitted() {
        std::lock_guard lock(mutex);
        return std::exchange(submitted, {});
    }

    void StartSubmitted() {
        for (const Exchange& exchange : TakeSubmitted()) {
            if (const std::shared_ptr<HttpLane>& lane = exchange.transfer->Lane()) {
                waiting[lane].push_back(exchange);
            } else {
                Start(exchange);
            }
        }
        StartWaiting();
    }

    // Yields whether anything started.
    bool StartWaiting() {
        bool started = false;
        // With 2 places and 5 requests, two start and three stay; when one ends, the next pass
        // starts the third. A request that is cancelled or cannot be prepared takes no place, so
        // the loop goes on to the one behind it. Emptied lanes are erased, which also lets go of
        // the lane.
        for (auto next = waiting.begin(); next != waiting.end();) {
            auto& [lane, queue] = *next;
            while (!queue.empty() && lane->running < lane->places) {
                started = Start(queue.front()) || started;
                queue.pop_front();
            }
            next = queue.empty() ? waiting.erase(next) : std::next(next);
        }
        return started;
    }

    bool Start(const Exchange& exchange) {
        // Nothing is delivered here, as the cancel callback has already given the aborted
        // response.
        if (exchange.transfer->Cancelled()) return false;
        CURL* handle = exchange.transfer->Prepare(trustedCertificates, floor);
        if (!handle) {
            Deliver(exchange);
            return false;
        }
        // The place is counted and the exchange is stored before libcurl sees the handle, because
        // End undoes both if adding fails.
        if (const std::shared_ptr<HttpLane>& lane = exchange.transfer->Lane()) ++lane->running;
        running.emplace(handle, exchange);
        if (curl_multi_add_handle(multi.get(), handle) != CURLM_OK) End(handle, CURLE_FAILED_INIT);
        return true;
    }

    void EndCancelled() {
        for (auto next = running.begin(); next != running.end();) {
            // The iterator moves on before End removes this entry from the map.
            const auto& [handle, exchange] = *next++;
            if (exchange.transfer->Cancelled()) End(handle, CURLE_ABORTED_BY_CALLBACK);
        }
    }

    // Yields whether anything ended.
    bool EndFinished() {
        bool ended = false;
        int remaining = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &remaining)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Removing the handle in End invalidates the message, so nothing may read it
            // afterwards.
            End(message->easy_handle, message->data.result);
            ended = true;
        }
        return ended;
    }

    // The handle must be in the running map. It leaves the multi handle before Conclude frees it,
    // and the lane's place is free before a download is synced to disk.
    void End(CURL* handle, CURLcode code) {
        const Exchange exchange = std::move(running.extract(handle).mapped());
        if (const std::shared_ptr<HttpLane>& lane = exchange.transfer->Lane()) --lane->running;
        curl_multi_remove_handle(multi.get(), handle);
        exchange.transfer->Conclude(code);
        Deliver(exchange);
    }

    // Call once for each exchange, since Finish moves the response out. Finish runs on the disk
    // job or the transport thread, and only the completion runs on the main queue.
    void Deliver(const Exchange& exchange) {
        const auto finish = [queue = queue, exchange] {
            queue.Post([completion = exchange.completion, response = exchange.transfer->Finish()]() mutable {
                completion.Deliver(std::move(response));
            });
        };
        exchange.transfer->IsDownload() ? disk.Enqueue(finish) : finish();
    }

    const MainQueue queue;
    const std::filesystem::path trustedCertificates;
    const TransferFloor floor;
    const std::shared_ptr<CURLM> multi = MakeMultiHandle();
    // Syncs finished downloads, so that no other transfer waits for that.
    BackgroundJobs disk{queue, 1};

    std::mutex mutex;
    std::vector<Exchange> submitted;

    std::map<CURL*, Exchange> running;
    // Requests that wait for a place in their lane, oldest first.
    std::map<std::shared_ptr<HttpLane>, std::deque<Exchange>> waiting;
    // Last, so that it starts after the rest and is joined before it.
    std::jthread thread{[this](const std::stop_token& stop) { Serve(stop); }};
};

HttpClient::HttpClient(MainQueue queue, std::filesystem::path trustedCertificates, TransferFloor floor)
    : transport(std::make_unique<Transport>(std::move(queue), std::move(trustedCertificates), floor)) {}

// Defined here because the unique pointer can destroy Transport only where that class is complete.
HttpClient::~HttpClient() = default;

Request<HttpResponse> HttpClient::Get(std::string url, HttpOptions options) {
    return transport->Submit({.url = std::move(url), .options = std::move(options)});
}

Request<HttpResponse> HttpClient::Head(std::string url, HttpOptions options) {
    return transport->Submit({.method = HttpMethod::Head, .url = std::move(url), .options = std::move(options)});
}

Request<HttpResponse> HttpClient::PostForm(std::string url, const HttpFields& form, HttpOptions options) {
    return transport->Submit({.method = HttpMethod::PostForm,
                              .url = std::move(url),
                              .form = EncodeForm(form),
                              .options = std::move(options)});
}

Request<HttpResponse> HttpClient::Download(std::string url, std::filesystem::path file, HttpOptions options) {
    return transport->Submit({.url = std::move(url), .file = std::move(file), .options = std::move(options)});
}

}  // namespace orvale

#include "platform/movie/fragment_relay.h"

#include <list>
#include <utility>

#include "platform/movie/playlist_addresses.h"
#include "runtime/core/log.h"
#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr std::chrono::milliseconds kBusyPeriod(5);
// After the relay has answered, the demuxer still reads the answer, hears that its transfer is over and parses it
// before it asks for the next segment. That took up to 32 ms on a loaded machine.
constexpr std::chrono::milliseconds kQuietPeriod(100);
constexpr std::size_t kPlaylistLimit = std::size_t{8} << 20;
constexpr int kRedirectLimit = 16;
// TS segments too may have an initialisation section. As the start of a box this would be a size of over a gigabyte.
constexpr char kTransportStreamSync = 0x47;
constexpr int kNotFound = 404;

bool HoldsWholeBoxes(std::string_view data) {
    constexpr std::size_t kHeaderSize = 8;
    constexpr std::size_t kLongHeaderSize = 16;
    while (data.size() >= kHeaderSize) {
        const std::uint32_t stated = GST_READ_UINT32_BE(data.data());
        // The samples may run to the end of the file without a size.
        if (stated == 0) return data.substr(4, 4) == "mdat";
        const bool isLong = stated == 1 && data.size() >= kLongHeaderSize;
        const std::uint64_t size = isLong ? GST_READ_UINT64_BE(data.data() + kHeaderSize) : stated;
        if (size < (isLong ? kLongHeaderSize : kHeaderSize) || size > data.size()) return false;
        data.remove_prefix(size);
    }
    return data.empty();
}

bool Encrypted(std::string_view playlist) {
    for (const std::string& line : Split(playlist, "\n")) {
        if (line.starts_with("#EXT-X-KEY:") && !Contains(line, "METHOD=NONE")) return true;
    }
    return false;
}

// After any redirects.
std::string SourceAddress(GstPad& input) {
    const gst::Query query(gst_query_new_uri());
    gchar* address = nullptr;
    if (gst_pad_peer_query(&input, query.get())) {
        gst_query_parse_uri_redirection(query.get(), &address);
        if (!address) gst_query_parse_uri(query.get(), &address);
    }
    const gst::String owned(address);
    return owned ? owned.get() : "";
}

void PostFailure(GstPad& input, const Error& error) {
    const gst::Element demuxer(gst_pad_get_parent_element(&input));
    GST_ELEMENT_ERROR(demuxer.get(), STREAM, DEMUX, ("%s", error.message.c_str()), (nullptr));
}

}  // namespace

// The one that reaches the demuxer through its input.
struct FragmentRelay::FirstPlaylist {
    FragmentRelay& relay;
    std::string text;
    bool complete = false;
    bool tooLarge = false;
};

struct FragmentRelay::Exchange {
    LoopbackRequest asked;
    std::string url;
    bool checked = true;
    int redirects = 0;
    std::optional<Request<HttpResponse>> fetch;
};

FragmentRelay::~FragmentRelay() {
    if (!listener) return;
    listener->Close();
    thread.join();
}

void FragmentRelay::Guard(GstElement& element) {
    if (G_OBJECT_TYPE_NAME(&element) != std::string_view("GstHLSDemux2")) return;
    const gst::Pad input(gst_element_get_static_pad(&element, "sink"));
    gst_pad_add_probe(
        input.get(), GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
        [](GstPad* pad, GstPadProbeInfo* info, gpointer data) {
            auto& playlist = *static_cast<FirstPlaylist*>(data);
            return playlist.complete ? GST_PAD_PROBE_OK : playlist.relay.Collect(playlist, *pad, *info);
        },
        new FirstPlaylist{*this}, [](gpointer data) { delete static_cast<FirstPlaylist*>(data); });
}

GstPadProbeReturn FragmentRelay::Collect(FirstPlaylist& playlist, GstPad& pad, GstPadProbeInfo& info) {
    if (info.type & GST_PAD_PROBE_TYPE_BUFFER) {
        GstBuffer* buffer = gst_pad_probe_info_get_buffer(&info);
        std::string piece(gst_buffer_get_size(buffer), '\0');
        gst_buffer_extract(buffer, 0, piece.data(), piece.size());
        // A piece may be of any size, so the limit is checked with it.
        if (playlist.text.size() + piece.size() <= kPlaylistLimit) {
            playlist.text += piece;
        } else if (!std::exchange(playlist.tooLarge, true)) {
            PostFailure(pad, Fail("the playlist is too large"));
        }
        return GST_PAD_PROBE_DROP;
    }
    if (gst_pad_probe_info_get_event(&info)->type != GST_EVENT_EOS) return GST_PAD_PROBE_OK;

    playlist.complete = true;
    if (playlist.tooLarge) return GST_PAD_PROBE_DROP;
    const Result<std::string> rerouted = Reroute(playlist.text, SourceAddress(pad));
    if (!rerouted) {
        PostFailure(pad, rerouted.Failure());
        return GST_PAD_PROBE_DROP;
    }
    gst_pad_chain(&pad, gst_buffer_new_memdup(rerouted->data(), rerouted->size()));
    return GST_PAD_PROBE_OK;
}

Result<std::string> FragmentRelay::Reroute(std::string_view playlist, const std::string& base) {
    // Only fMP4 fragments are made of boxes, and those of an encrypted one cannot be seen; nor is its key a box.
    const bool checked = Contains(playlist, "#EXT-X-MAP:") && !Encrypted(playlist);
    return ReplaceAddresses(playlist, base, [&](std::string url) { return Route(std::move(url), checked); });
}

Result<std::string> FragmentRelay::Route(std::string url, bool checked) {
    const std::scoped_lock lock(mutex);
    if (!listener) {
        auto opened = LoopbackListener::Open();
        if (!opened) return opened.Failure();
        listener.emplace(*std::move(opened));
        thread = std::thread([this] { Serve(); });
    }
    // The byte ranges of one file must keep one address.
    if (destinations.empty() || destinations.back().url != url) destinations.push_back({std::move(url), checked});
    return fmt::format("{}{}{}", listener->Address(), prefix, destinations.size() - 1);
}

std::optional<FragmentRelay::Destination> FragmentRelay::Find(std::string_view path) {
    const auto index = path.starts_with(prefix) ? ParseInt64(path.substr(prefix.size())) : std::nullopt;
    const std::scoped_lock lock(mutex);
    if (!index || *index < 0 || *index >= std::ssize(destinations)) return std::nullopt;
    return destinations[*index];
}

// This thread is the main loop of a client of its own.
void FragmentRelay::Serve() {
    const MainQueue queue;
    HttpClient http(queue);
    std::list<Exchange> exchanges;
    while (!listener->Closed()) {
        if (auto asked = listener->Accept(exchanges.empty() ? std::nullopt : std::optional(kBusyPeriod))) {
            if (auto destination = Find(asked->Path())) {
                exchanges.push_back({*std::move(asked), std::move(destination->url), destination->checked});
                NoteTransfers(exchanges.size());
            } else {
                asked->Answer(kNotFound);
            }
        }
        queue.Drain();
        exchanges.remove_if([&](Exchange& exchange) { return Advance(exchange, http); });
        NoteTransfers(exchanges.size());
    }
}

bool FragmentRelay::Advance(Exchange& exchange, HttpClient& http) {
    if (exchange.asked.Abandoned()) {
        if (exchange.fetch) exchange.fetch->Cancel();
        return true;
    }
    if (!exchange.fetch) {
        if (Holding()) return false;
        // Redirects are followed here, since a playlist's addresses are relative to where it was found.
        HttpOptions options{.redirects = Redirects::Report};
        if (const auto range = exchange.asked.Header("Range")) options.headers = {{"Range", *range}};
        exchange.fetch = http.Get(exchange.url, std::move(options));
    }
    if (!exchange.fetch->Done()) return false;

    const HttpResponse& response = exchange.fetch->Value();
    const auto location = response.status / 100 == 3 ? response.Header("Location") : std::nullopt;
    if (location && ++exchange.redirects <= kRedirectLimit) {
        exchange.url = ResolveAddress(exchange.url, *location).ValueOr({});
        exchange.fetch.reset();
        return false;
    }
    if (const Result<> answered = Answer(exchange, response); !answered) {
        Log::Warning("{}: {}", response.url, answered.Failure().message);
        // The demuxer is told what it would have met itself: the server's refusal or error, or else a broken
        // transfer.
        if (response.status >= 400) exchange.asked.Answer(response.status);
    }
    return true;
}

Result<> FragmentRelay::Answer(Exchange& exchange, const HttpResponse& response) {
    if (!response.Succeeded()) return Error{response.error};
    if (response.status / 100 != 2) return Fail("the server answered {}", response.status);
    if (WithoutByteOrderMark(response.body).starts_with("#EXTM3U")) {
        const Result<std::string> playlist = Reroute(response.body, exchange.url);
        if (!playlist) return playlist.Failure();
        exchange.asked.Answer(response.status, {}, *playlist);
        return {};
    }
    // A TS segment that is cut short is noticed by the gap that it leaves.
    const bool isTransportStream = response.body.starts_with(kTransportStreamSync);
    if (exchange.checked && !isTransportStream && (response.body.empty() || !HoldsWholeBoxes(response.body)))
        return Fail("the fragment is cut short");
    HttpFields headers;
    if (const auto range = response.Header("Content-Range")) headers = {{"Content-Range", *range}};
    exchange.asked.Answer(response.status, headers, response.body);
    return {};
}

bool FragmentRelay::HoldWhenQuiet() {
    const std::scoped_lock lock(mutex);
    if (listener && (transfers > 0 || Clock::now() - lastTransfer < kQuietPeriod)) return false;
    holding = true;
    return true;
}

void FragmentRelay::Hold() {
    const std::scoped_lock lock(mutex);
    holding = true;
}

void FragmentRelay::Release() {
    const std::scoped_lock lock(mutex);
    holding = false;
}

bool FragmentRelay::Holding() {
    const std::scoped_lock lock(mutex);
    return holding;
}

void FragmentRelay::NoteTransfers(std::size_t count) {
    const std::scoped_lock lock(mutex);
    if (transfers > 0 && count == 0) lastTransfer = Clock::now();
    transfers = count;
}

}  // namespace orvale

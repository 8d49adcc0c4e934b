#include "tools/cloud/stand_in.h"

#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "tools/cloud/gateway/gateway.h"

namespace orvale::cloud {
namespace {

Fields WithoutSecrets(Fields fields) {
    for (const char* name : {"UserPass", "Authorization", "signature"}) {
        if (std::string* secret = fields.Find(name)) secret->clear();
    }
    return fields;
}

std::string JournalLine(const Received& post) {
    Json fields = Json::object();
    for (const auto& [name, value] : post.fields) fields[name] = value;
    return DumpJson({{"endpoint", post.route}, {"fields", fields}}) + '\n';
}

void Report(const Result<>& result) {
    if (!result) Log::Error("{}", result.Failure().message);
}

}  // namespace

StandIn::StandIn(std::filesystem::path folder, Site site) : store(std::move(folder)), site(std::move(site)) {}

StandIn::~StandIn() {
    Close();
}

Result<> StandIn::Open(const Location& wanted, Connections connections) {
    Close();
    const std::lock_guard lock(mutex);
    auto listening =
        HttpServer::Listen(wanted.host, wanted.port, connections, [this](const Call& call) { return Handle(call); });
    if (!listening) return listening.Failure();
    server = std::move(*listening);
    location = {wanted.host, server->Port()};
    return {};
}

void StandIn::Close() {
    if (!server) return;
    ClearFaults();
    server.reset();
}

Location StandIn::Where() const {
    const std::lock_guard lock(mutex);
    return location;
}

Site StandIn::GetSite() const {
    const std::lock_guard lock(mutex);
    return site;
}

void StandIn::EditSite(const std::function<void(Site&)>& edit) {
    const std::lock_guard lock(mutex);
    edit(site);
    SaveSite();
}

void StandIn::AdvanceClock(std::chrono::seconds time) {
    const std::lock_guard lock(mutex);
    clockOffset += time;
}

void StandIn::Inject(Fault fault) {
    const std::lock_guard lock(mutex);
    faults.Add(std::move(fault));
}

void StandIn::ClearFaults() {
    const std::lock_guard lock(mutex);
    faults.Clear();
    ++releases;
    released.notify_all();
}

std::vector<Received> StandIn::Requests() const {
    const std::lock_guard lock(mutex);
    return requests;
}

void StandIn::ForgetRequests() {
    const std::lock_guard lock(mutex);
    requests.clear();
}

bool StandIn::IsDelaying() const {
    const std::lock_guard lock(mutex);
    return delayed > 0;
}

Reply StandIn::Handle(const Call& call) {
    std::unique_lock lock(mutex);
    const RoutedCall routed = Route(call, site.Cipher());
    const std::optional<Fault> fault = faults.Strike(routed.route, routed.subject);
    const auto struckBy = [&](Fault::Kind kind) { return fault && fault->kind == kind; };

    if (struckBy(Fault::Kind::Delay)) {
        ++delayed;
        released.wait_for(lock, fault->delay, [this, before = releases] { return releases != before; });
        --delayed;
    }
    Reply reply = struckBy(Fault::Kind::Answer) ? Reply{fault->status, fault->body} : Carry(routed);
    reply.cut = struckBy(Fault::Kind::Cut);
    Record({.method = routed.method,
            .route = routed.route,
            .subject = routed.subject,
            .fields = WithoutSecrets(routed.fields),
            .accepted = reply.status == kOk && !struckBy(Fault::Kind::Answer),
            .faulted = fault.has_value(),
            .clientPort = call.clientPort});
    return reply;
}

Reply StandIn::Carry(const RoutedCall& call) {
    const Json before = ToJson(site);
    Reply reply = Answer({site, store, location.Address(), std::chrono::system_clock::now() + clockOffset}, call);
    if (ToJson(site) != before) SaveSite();
    return reply;
}

void StandIn::Record(Received received) {
    if (received.route == kProbeRoute) return;
    Log::Info("{} {} {}", received.accepted ? "served" : "refused", received.route, received.subject);
    if (received.method == Method::Post && received.accepted) {
        // Every fetch is a post, and the journal is there to be read, not to survive a crash: a sync for each would
        // hold all requests to the pace of the disk.
        Report(AppendToFile(store.Folder() / "posts.jsonl", JournalLine(received), Flush::Later));
    }
    requests.push_back(std::move(received));
}

void StandIn::SaveSite() const {
    Report(site.Save(store.Folder()));
}

}  // namespace orvale::cloud

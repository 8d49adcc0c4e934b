#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/cloud/location.h"
#include "tools/cloud/server/faults.h"
#include "tools/cloud/server/http_server.h"
#include "tools/cloud/server/routes.h"
#include "tools/cloud/site.h"
#include "tools/cloud/store.h"

namespace orvale::cloud {

struct RoutedCall;

// A request that has arrived.
struct Received {
    Method method = Method::Get;
    // An endpoint entry's name, or one of routes.h.
    std::string route;
    // The path below the route; for an object fetch, the key.
    std::string subject;
    // Deciphered, in the order they were sent. Passwords, tokens and signatures are blanked.
    Fields fields;
    // It took effect: it was neither refused nor answered by a fault.
    bool accepted = false;
    bool faulted = false;
    int clientPort = 0;
};

// The cloud gateway, the bucket, the streaming service and the LAN content server, over one folder. Accepted posts are
// also appended to "posts.jsonl" there. Open and Close belong to one thread; the rest may be called from any.
class StandIn {
public:
    StandIn(std::filesystem::path folder, Site site);
    ~StandIn();

    Result<> Open(const Location& wanted = {}, Connections connections = Connections::CloseEach);
    // Connections are refused from now on.
    void Close();

    Location Where() const;
    std::string Address() const { return Where().Address(); }
    std::string ProbeUrl() const { return Where().ProbeUrl(); }
    CloudEndpoints Endpoints() const { return Where().Endpoints(GetSite()); }
    const Store& Files() const { return store; }

    Site GetSite() const;
    void EditSite(const std::function<void(Site&)>& edit);
    // Moves the stand-in's own clock, by which tokens and URLs expire and days and months turn.
    void AdvanceClock(std::chrono::seconds time);

    void Inject(Fault fault);
    // Also lets delayed requests go on.
    void ClearFaults();
    // Whether a delayed request is waiting now. It joins Requests only once it has been answered.
    bool IsDelaying() const;

    // In order of arrival, without the probes.
    std::vector<Received> Requests() const;
    void ForgetRequests();

private:
    Reply Handle(const Call& call);
    Reply Carry(const RoutedCall& call);
    void Record(Received received);
    void SaveSite() const;

    const Store store;
    mutable std::mutex mutex;
    Site site;
    Location location;
    std::chrono::seconds clockOffset{0};
    FaultPlan faults;
    // Changes when delayed requests are to go on.
    int releases = 0;
    int delayed = 0;
    std::condition_variable released;
    std::vector<Received> requests;
    std::unique_ptr<HttpServer> server;
};

}  // namespace orvale::cloud

#include "catalogue/downloads/status_sweep.h"

#include <algorithm>

#include "catalogue/downloads/p2p_connection.h"
#include "content/cipher/crypto.h"
#include "content/cloud/s3_connection.h"
#include "content/records/record_limits.h"
#include "content/storage/scenario_folder.h"
#include "media/neighbours.h"
#include "platform/device/background_jobs.h"

namespace orvale {
namespace {

// As multiples of the fetches at once: the examinations that may hold a reply, or wait for one in the transport's lane,
// which keeps the places busy between two frames; and those that may be under way at all, since an outcome that waits
// for a slow one before it holds little.
constexpr int kHolding = 4;
constexpr int kLookahead = 32;

// The value of a routine that is done, as a waiter would get it.
template <class T>
T ValueOf(const RoutineOf<T>& routine) {
    auto awaiter = routine.operator co_await();
    ORVALE_ASSERT(awaiter.await_ready());
    return awaiter.await_resume();
}

template <class T>
bool WasStopped(const RoutineOf<T>& routine) {
    return routine && !routine.Running() && !routine.Done();
}

}  // namespace

StatusSweep::StatusSweep(Scenarios given, int fetches, Component& owner)
    : scenarios(std::move(given)),
      mostHolding(std::max(fetches, 1) * kHolding),
      mostUnderWay(static_cast<std::size_t>(std::max(fetches, 1)) * kLookahead),
      lane(std::make_shared<HttpLane>(std::max(fetches, 1))),
      owner(owner) {}

std::vector<StatusSweep::Outcome> StatusSweep::Advance() {
    for (Examination& examination : underWay) HandOver(examination);
    for (int holding = Holding(); next < scenarios.size() && holding < mostHolding && underWay.size() < mostUnderWay;
         ++holding) {
        underWay.push_back(Begin(scenarios[next++]));
    }

    std::vector<Outcome> due;
    while (!underWay.empty()) {
        Examination& first = underWay.front();
        if (first.outcome && first.outcome->Done()) first.known = std::move(first.outcome->Value());
        if (!first.known) break;
        due.push_back(*std::move(first.known));
        underWay.pop_front();
        ++taken;
    }
    return due;
}

StatusSweep::Examination StatusSweep::Begin(const JsonScenario& scenario) {
    Examination examination{.scenario = scenario};
    if (!ScenarioFolder(scenario)) {
        examination.known = Outcome{scenario, ContentVerdict{}, std::nullopt};
    } else if (neighbours::UsesLanTransport()) {
        examination.served = owner.StartRoutine(P2PConnection::FetchResourceList(scenario, lane));
    } else {
        examination.reply = S3Connection::Instance()->AskForResourceList(scenario, lane);
    }
    return examination;
}

void StatusSweep::HandOver(Examination& examination) {
    if (examination.outcome || examination.known) return;
    if (WasStopped(examination.reply) || WasStopped(examination.served)) abandoned = true;
    if (!examination.reply.Done() && !examination.served.Done()) return;

    // Reading the list and comparing it with the device happen on a worker in one go.
    std::function<Result<JsonResource>()> read;
    if (examination.reply.Done()) {
        read = [cipher = Crypto::Cipher(), reply = ValueOf(examination.reply),
                bounds = RecordLimits::Get().ResourceLists()]() mutable {
            return reply ? ReadResourceReply(cipher, *std::move(reply), bounds) : Result<JsonResource>(reply.Failure());
        };
    } else {
        read = [served = ValueOf(examination.served)] { return served; };
    }
    examination.reply = {};
    examination.served = {};
    examination.outcome =
        Service<BackgroundJobs>().Run([scenario = examination.scenario, folder = *ScenarioFolder(examination.scenario),
                                       read = std::move(read), bounds = RecordLimits::Get().ResourceLists()] {
            const Result<JsonResource> offered = read();
            const std::optional<JsonResource> list = offered ? std::optional(*offered) : std::nullopt;
            return Outcome{scenario, CompareResources(folder, list, bounds),
                           offered ? std::nullopt : std::optional(offered.Failure())};
        });
}

int StatusSweep::Holding() const {
    return static_cast<int>(std::ranges::count_if(underWay, [](const Examination& examination) {
        return examination.reply.Running() || examination.served.Running() ||
               (examination.outcome && !examination.outcome->Done());
    }));
}

}  // namespace orvale

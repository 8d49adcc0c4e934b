#pragma once

#include <deque>
#include <optional>

#include "catalogue/catalogue.h"
#include "catalogue/downloads/content_status.h"
#include "platform/http/http_messages.h"
#include "runtime/core/request.h"
#include "runtime/core/result.h"
#include "runtime/scene/component.h"

namespace orvale {

// The examinations of a status check: several resource lists fetched at once, each compared with the device on a
// worker, and the outcomes handed out in the scenarios' order, so that the table and the failure notices come out as
// they would one scenario after another. The fetches share a lane of the transport, which starts the next one as soon
// as one ends, so they go at the network's pace and not at the frames'. Main loop only.
class StatusSweep {
public:
    struct Outcome {
        JsonScenario scenario;
        ContentVerdict verdict;
        // The list could not be fetched or read. Nobody has been told yet.
        std::optional<Error> failure;
    };

    // A LAN fetch runs on `owner`; a cloud fetch runs on the cloud client.
    StatusSweep(Scenarios scenarios, int fetchesAtOnce, Component& owner);

    // Starts what may start, and yields the outcomes that are due, in order.
    std::vector<Outcome> Advance();
    bool Ended() const { return next == scenarios.size() && underWay.empty(); }
    // Outcomes handed out so far, of Size.
    std::size_t Taken() const { return taken; }
    std::size_t Size() const { return scenarios.size(); }
    // A fetch was stopped from outside, so its outcome will never come.
    bool Abandoned() const { return abandoned; }

private:
    struct Examination {
        JsonScenario scenario;
        RoutineOf<Result<std::string>> reply;
        RoutineOf<Result<JsonResource>> served;
        std::optional<Request<Outcome>> outcome;
        std::optional<Outcome> known;
    };

    Examination Begin(const JsonScenario& scenario);
    // Once its fetch is over, hands the rest to a worker.
    void HandOver(Examination& examination);

    // Fetching, or reading what was fetched.
    int Holding() const;

    const Scenarios scenarios;
    const int mostHolding;
    const std::size_t mostUnderWay;
    const std::shared_ptr<HttpLane> lane;
    Component& owner;
    std::size_t next = 0;
    std::size_t taken = 0;
    std::deque<Examination> underWay;
    bool abandoned = false;
};

}  // namespace orvale

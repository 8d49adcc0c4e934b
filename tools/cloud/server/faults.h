#pragma once

#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/cloud/server/exchange.h"

namespace orvale::cloud {

// What to do to a request in place of answering it properly.
struct Fault {
    enum class Kind {
        // Answers with `status` and `body`; the request has no effect.
        Answer,
        // The request takes effect, and the connection breaks halfway through the reply.
        Cut,
        // Answers properly after `delay`.
        Delay,
    };
    static constexpr int kAlways = std::numeric_limits<int>::max();

    Kind kind = Kind::Answer;
    // Strikes the `nth` matching request from now on, and `times` of them in a row.
    int nth = 1;
    int times = 1;
    // A route's name. Empty matches every route but the probes, which come at times of their own.
    std::string route;
    // Matches only requests whose object key or path holds this text.
    std::string subject;

    int status = kServerError;
    std::string body;
    std::chrono::milliseconds delay{0};
};

class FaultPlan {
public:
    void Add(Fault fault) { pending.push_back(std::move(fault)); }
    void Clear() { pending.clear(); }

    // Counts the request, and gives the fault that strikes it.
    std::optional<Fault> Strike(std::string_view route, std::string_view subject);

private:
    std::vector<Fault> pending;
};

}  // namespace orvale::cloud

/*
 * Keeps two token buckets for one sender. Spend refills both for the time since `filled`, takes
 * the cost of the message and keeps the reason once either falls below zero; FullAt and Resumed
 * work from the state that it leaves.
 */
#include "platform/rooms/flow_limits.h"

#include <algorithm>

namespace orvale {

SendAllowance::SendAllowance(const SendBudget& budget, Clock::time_point now)
    : budget(budget), bytes(budget.burstBytes), messages(budget.burstMessages), filled(now) {}

std::optional<std::string_view> SendAllowance::Spend(std::size_t messageSize, Clock::time_point now) {
    if (exceeded) return exceeded;
    const double seconds = std::chrono::duration<double>(now - filled).count();
    // A `now` no later than `filled` adds nothing and leaves `filled` alone, so no time is
    // credited twice.
    if (seconds > 0) {
        filled = now;
        bytes = std::min(budget.burstBytes, bytes + seconds * budget.bytesPerSecond);
        messages = std::min(budget.burstMessages, messages + seconds * budget.messagesPerSecond);
    }
    bytes -= static_cast<double>(messageSize);
    messages -= 1;
    if (bytes < 0) exceeded = "it sends more bytes a second than it may";
    if (messages < 0) exceeded = "it sends more messages a second than it may";
    return exceeded;
}

SendAllowance::Clock::time_point SendAllowance::FullAt() const {
    // The slower bucket decides: 1 MiB missing at 1 MiB a second and 100 messages at 200 a second
    // make 1 second.
    const double seconds = std::max((budget.burstBytes - bytes) / budget.bytesPerSecond,
                                    (budget.burstMessages - messages) / budget.messagesPerSecond);
    return filled + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(seconds, 0.0)));
}

SendAllowance SendAllowance::Resumed() const {
    SendAllowance resumed = *this;
    resumed.exceeded.reset();
    return resumed;
}

}  // namespace orvale

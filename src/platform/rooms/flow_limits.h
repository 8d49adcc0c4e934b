#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

namespace orvale {

// How many bytes may wait for one receiver before its unreliable messages are dropped, and before it is disconnected.
constexpr std::size_t kUnreliableBacklog = 256 * 1024;
constexpr std::size_t kMaxBacklog = 16 * 1024 * 1024;

// What a waiting message counts for. The overhead keeps a flood of tiny messages bounded too.
constexpr std::size_t BacklogCost(std::size_t messageSize) {
    return messageSize + 128;
}

// What one sender may send to a room or a LAN host: a steady rate and a burst above it, of bytes and of messages. A
// trainee sends at most three pictures a second, each below 10 KB when zoomed and 125 KB even when it shows pure noise,
// and a trainer at most a command to each of 49 trainees at once. A burst stays far below kMaxBacklog, so that a
// sender who is stopped at its end has not put any receiver near that limit.
struct SendBudget {
    double bytesPerSecond = 1024 * 1024;
    double burstBytes = 4 * 1024 * 1024;
    double messagesPerSecond = 200;
    double burstMessages = 1000;
};

// One sender's budget being spent: a bucket of bytes and one of messages, each refilled at its rate up to its burst,
// and full at first. Used on one thread.
class SendAllowance {
public:
    using Clock = std::chrono::steady_clock;

    explicit SendAllowance(const SendBudget& budget, Clock::time_point now = Clock::now());

    // Why the message goes beyond the budget, or nothing when it fits and has been paid for. Once over, it stays so.
    std::optional<std::string_view> Spend(std::size_t messageSize, Clock::time_point now = Clock::now());

    // When both buckets will be full again, were nothing more spent.
    Clock::time_point FullAt() const;
    // The same buckets, for a sender that starts again where this one stopped, with no excess held against it.
    SendAllowance Resumed() const;

private:
    SendBudget budget;
    double bytes;
    double messages;
    Clock::time_point filled;
    std::optional<std::string_view> exceeded;
};

}  // namespace orvale

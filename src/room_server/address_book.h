#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rooms/flow_limits.h"
#include "room_server/source_address.h"

namespace orvale {

// What one source address may hold of the service, and what the whole service holds. A school of fifty behind one
// address, with their calls, and rejoining all at once after a blip, meets none of these.
struct ServiceLimits {
    // Open connections of the whole service; 0 takes the descriptor limit less a reserve, read at start.
    std::size_t connections = 0;
    std::size_t connectionsPerAddress = 256;
    // Connections of one address that are in no room and no call: a class that rejoins at once has every member's
    // room and call connection waiting for a moment.
    std::size_t waitingPerAddress = 128;
    // Live rooms that clients of one address have made.
    std::size_t roomsPerAddress = 16;
    // From the connection to the hello, and to joining the lobby, a room or a call.
    std::chrono::milliseconds helloDeadline = std::chrono::seconds(10);
    std::chrono::milliseconds joinDeadline = std::chrono::seconds(60);
    // New connections of one address: a steady rate, and a burst for a whole class and its calls at once.
    double connectsPerSecond = 20;
    double connectBurst = 256;
    // What all the connections of one address send together; one that would go beyond it is held back, not closed.
    // A class at its worst, a phone's noise picture sent on to 49 trainees, sends some 17.5 MiB/s.
    SendBudget addressBudget{.bytesPerSecond = 48.0 * 1024 * 1024,
                             .burstBytes = 192.0 * 1024 * 1024,
                             .messagesPerSecond = 12000,
                             .burstMessages = 60000};
    // Peers, each by its exact address, whose forwarded header names the client; everybody else's is ignored.
    std::vector<std::string> trustedProxies;
    ForwardedHeader forwardedHeader = ForwardedHeader::XForwardedFor;
};

// The descriptor limit less what the process needs besides its connections.
std::size_t ConnectionCeiling(std::size_t descriptorLimit);

// How many connections each source address holds and may still open, and the send budgets that outlive a
// connection. Used on the server's one thread.
class AddressBook {
public:
    using Clock = std::chrono::steady_clock;

    AddressBook(ServiceLimits limits, SendBudget clientBudget);

    // Counts a connection of a trusted proxy, which no address's share holds. Why not, when it may not open.
    std::optional<std::string_view> AdmitProxy();
    // Counts a connection of that address, which is waiting. Why not, when it may not open.
    std::optional<std::string_view> Admit(const std::string& address, Clock::time_point now = Clock::now());
    void Refused(const std::string& address, std::string_view reason);
    // Of a connection that Admit counted, and of a trusted proxy's with an empty address.
    void Release(const std::string& address, bool waiting);
    // Why the connection should close, when it waits again and the address already holds all the waiting it may.
    std::optional<std::string_view> SetWaiting(const std::string& address, bool waiting);

    // The budget that a new connection of that address starts from: what a connection of the address left within the
    // time that it takes to refill, so that reconnecting refills nothing.
    SendAllowance TakeAllowance(const std::string& address, Clock::time_point now = Clock::now());
    void ReturnAllowance(const std::string& address, const SendAllowance& allowance,
                         Clock::time_point now = Clock::now());
    // Charges the address for a message, and returns how long its connection should stop reading to repay the debt.
    Clock::duration Charge(const std::string& address, std::size_t messageSize, Clock::time_point now = Clock::now());

    // The refusals and closes since the last summary, one line per address, and forgets addresses that hold nothing.
    std::vector<std::string> Summarise(Clock::time_point now = Clock::now());

    std::size_t Connections() const { return connections; }

private:
    // A bucket that may go into debt: what it lacks is repaid by waiting.
    struct Bucket {
        double level;
        Clock::time_point filled;

        double Refill(double rate, double burst, Clock::time_point now);
    };

    struct Retired {
        SendAllowance allowance;
        Clock::time_point full;
    };

    struct Record {
        std::size_t connections = 0;
        std::size_t waiting = 0;
        Bucket connects;
        Bucket bytes;
        Bucket messages;
        std::vector<Retired> retired;
        std::map<std::string, std::size_t, std::less<>> refusals;
    };

    Record& Find(const std::string& address, Clock::time_point now);
    static void DropFull(Record& record, Clock::time_point now);
    bool Idle(const Record& record, Clock::time_point now) const;

    const ServiceLimits limits;
    const SendBudget clientBudget;
    const std::size_t ceiling;
    std::size_t connections = 0;
    std::map<std::string, Record, std::less<>> records;
};

}  // namespace orvale

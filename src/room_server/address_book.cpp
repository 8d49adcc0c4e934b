/*
 * Keeps a record for each source address with its open and waiting connections, its rate buckets,
 * its refusals and the unspent debts of closed connections. Admit counts a connection, SetWaiting
 * follows its state, and Release has to undo exactly what is still counted. The buckets fill
 * lazily: time is credited when one is looked at, so no timer is needed. Summarise reports the
 * refusals and then erases the records that no longer differ from a new one.
 */
#include "room_server/address_book.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>

#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr std::size_t kMinimumReserve = 64;
constexpr std::string_view kTooManyWaiting = "the address holds all the idle connections it may";

double SecondsOf(AddressBook::Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

AddressBook::Clock::duration Duration(double seconds) {
    return std::chrono::duration_cast<AddressBook::Clock::duration>(std::chrono::duration<double>(seconds));
}

std::size_t DescriptorLimit() {
    rlimit limit{};
    // The soft limit is what applies to the process. Where it cannot be read or is unlimited, 1024
    // stands in for it.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
    return limit.rlim_cur;
}

}  // namespace

// Besides its sockets the process holds the listener, the poller, its logs and whatever the libraries open.
std::size_t ConnectionCeiling(std::size_t descriptorLimit) {
    // A limit of 1024 reserves 64 + 64 = 128 and leaves 896. A limit of 64 would reserve 68, more
    // than there is, so the result is 1 and the subtraction cannot wrap.
    const std::size_t reserve = kMinimumReserve + descriptorLimit / 16;
    return descriptorLimit > reserve ? descriptorLimit - reserve : 1;
}

// The initialisers read this->limits because the parameter of the same name has been moved from.
// The ceiling therefore has to be declared after limits.
AddressBook::AddressBook(ServiceLimits limits, SendBudget clientBudget)
    : limits(std::move(limits)),
      clientBudget(clientBudget),
      ceiling(this->limits.connections ? this->limits.connections : ConnectionCeiling(DescriptorLimit())) {}

double AddressBook::Bucket::Refill(double rate, double burst, Clock::time_point now) {
    // A time that is not later credits nothing, so an older now cannot drain the bucket. At a rate
    // of 20, a level of -5 reaches 5 after half a second.
    if (now > filled) {
        level = std::min(burst, level + SecondsOf(now - filled) * rate);
        filled = now;
    }
    return level;
}

std::optional<std::string_view> AddressBook::AdmitProxy() {
    if (connections >= ceiling) return "the service is full";
    ++connections;
    return std::nullopt;
}

std::optional<std::string_view> AddressBook::Admit(const std::string& address, Clock::time_point now) {
    // Checked before Find, so a full service adds no record for the address here.
    if (connections >= ceiling) return "the service is full";
    Record& record = Find(address, now);
    if (record.connections >= limits.connectionsPerAddress) return "the address holds all the connections it may";
    if (record.waiting >= limits.waitingPerAddress) return kTooManyWaiting;
    // A refused attempt takes nothing from the bucket. Once the default burst of 256 is spent, the
    // rate of 20 a second lets in one connection every 50 ms.
    if (record.connects.Refill(limits.connectsPerSecond, limits.connectBurst, now) < 1) {
        return "the address connects more often than it may";
    }
    // Nothing is counted until every check has passed, so a refusal needs no Release.
    record.connects.level -= 1;
    ++record.connections;
    ++record.waiting;
    ++connections;
    return std::nullopt;
}

void AddressBook::Refused(const std::string& address, std::string_view reason) {
    // Find rather than at, since an address refused by a full service may have no record yet.
    Record& record = Find(address, Clock::now());
    const auto [counted, _] = record.refusals.try_emplace(std::string(reason), 0);
    ++counted->second;
}

void AddressBook::Release(const std::string& address, bool waiting) {
    --connections;
    if (address.empty()) return;
    // The record is still there: Idle is false while a connection is counted, so Summarise cannot
    // have erased it.
    Record& record = records.at(address);
    --record.connections;
    // The flag must match what was last counted for this connection, or the count of the waiting
    // drifts.
    if (waiting) --record.waiting;
}

std::optional<std::string_view> AddressBook::SetWaiting(const std::string& address, bool waiting) {
    Record& record = records.at(address);
    if (!waiting) {
        --record.waiting;
        return std::nullopt;
    }
    ++record.waiting;
    // The connection is already counted here, hence > where Admit has >=. With a limit of 128 the
    // 129th gets the reason, and it stays counted as waiting until it is released.
    return record.waiting > limits.waitingPerAddress ? std::optional(kTooManyWaiting) : std::nullopt;
}

SendAllowance AddressBook::TakeAllowance(const std::string& address, Clock::time_point now) {
    Record& record = Find(address, now);
    DropFull(record, now);
    if (record.retired.empty()) return SendAllowance(clientBudget, now);
    // The one that is full soonest has the least debt left.
    const auto fullest = std::ranges::min_element(record.retired, {}, &Retired::full);
    const SendAllowance taken = fullest->allowance.Resumed();
    // Erased once taken, so that two connections cannot both start from it.
    record.retired.erase(fullest);
    return taken;
}

void AddressBook::ReturnAllowance(const std::string& address, const SendAllowance& allowance, Clock::time_point now) {
    Record& record = Find(address, now);
    DropFull(record, now);
    // An allowance that is already full is worth no more than a new one, so it is not kept.
    if (allowance.FullAt() > now) record.retired.push_back({allowance, allowance.FullAt()});
}

AddressBook::Clock::duration AddressBook::Charge(const std::string& address, std::size_t messageSize,
                                                 Clock::time_point now) {
    // The address must have a record, which an admitted connection guarantees.
    Record& record = records.at(address);
    const SendBudget& budget = limits.addressBudget;
    const double bytes =
        record.bytes.Refill(budget.bytesPerSecond, budget.burstBytes, now) - static_cast<double>(messageSize);
    const double messages = record.messages.Refill(budget.messagesPerSecond, budget.burstMessages, now) - 1;
    record.bytes.level = bytes;
    record.messages.level = messages;
    // The message is charged in full even when the level falls below zero, and the longer of the
    // two debts decides. From an empty bucket at 48 MiB a second, a message of 24 MiB gives a wait
    // of 0.5 seconds.
    const double wait = std::max({0.0, -bytes / budget.bytesPerSecond, -messages / budget.messagesPerSecond});
    return Duration(wait);
}

std::vector<std::string> AddressBook::Summarise(Clock::time_point now) {
    std::vector<std::string> lines;
    for (auto record = records.begin(); record != records.end();) {
        auto& refusals = record->second.refusals;
        if (!refusals.empty()) {
            std::vector<std::string> reasons;
            std::size_t total = 0;
            for (const auto& [reason, count] : refusals) {
                reasons.push_back(fmt::format("{} {}", count, reason));
                total += count;
            }
            lines.push_back(
                fmt::format("Refused or closed {} connections of {}: {}", total, record->first, Join(reasons, "; ")));
            refusals.clear();
        }
        // Refusals and expired allowances have to go before Idle is asked, since either would keep
        // the record.
        DropFull(record->second, now);
        record = Idle(record->second, now) ? records.erase(record) : std::next(record);
    }
    return lines;
}

AddressBook::Record& AddressBook::Find(const std::string& address, Clock::time_point now) {
    const auto [found, added] = records.try_emplace(address);
    // A new address starts with full buckets; a known one keeps its levels.
    if (added) {
        found->second.connects = {limits.connectBurst, now};
        found->second.bytes = {limits.addressBudget.burstBytes, now};
        found->second.messages = {limits.addressBudget.burstMessages, now};
    }
    return found->second;
}

void AddressBook::DropFull(Record& record, Clock::time_point now) {
    std::erase_if(record.retired, [&](const Retired& retired) { return retired.full <= now; });
}

// A record that holds nothing and whose buckets are full again is the same as none.
bool AddressBook::Idle(const Record& record, Clock::time_point now) const {
    // Refill writes to the bucket, so it works on a copy and the record stays as it was. The
    // waiting need no check, being counted among the connections.
    Record copy = record;
    const SendBudget& budget = limits.addressBudget;
    return record.connections == 0 && record.retired.empty() && record.refusals.empty() &&
           copy.connects.Refill(limits.connectsPerSecond, limits.connectBurst, now) >= limits.connectBurst &&
           copy.bytes.Refill(budget.bytesPerSecond, budget.burstBytes, now) >= budget.burstBytes &&
           copy.messages.Refill(budget.messagesPerSecond, budget.burstMessages, now) >= budget.burstMessages;
}

}  // namespace orvale

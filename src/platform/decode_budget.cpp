/*
 * Counts the reserved bytes in one atomic number, without a lock. The budget, its copies and its
 * shares own that account together, so a share may outlive the budget it came from. Reserve adds
 * to the count, and a share subtracts what it still holds.
 */
#include "platform/decode_budget.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace orvale {

struct DecodeBudget::Share::Account {
    explicit Account(std::uint64_t limit) : limit(limit) {}

    const std::uint64_t limit;
    std::atomic<std::uint64_t> taken{0};
};

// The source is left with no account and zero bytes, so its destructor gives nothing back a second
// time.
DecodeBudget::Share::Share(Share&& other) noexcept
    : account(std::move(other.account)), bytes(std::exchange(other.bytes, 0)) {}

DecodeBudget::Share& DecodeBudget::Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        // Without this, the bytes held so far would stay counted for good.
        GiveBack();
        account = std::move(other.account);
        bytes = std::exchange(other.bytes, 0);
    }
    return *this;
}

DecodeBudget::Share::~Share() {
    GiveBack();
}

void DecodeBudget::Share::GiveBack() {
    if (account) account->taken -= std::exchange(bytes, 0);
    account.reset();
}

void DecodeBudget::Share::ShrinkTo(std::uint64_t kept) {
    if (!account || kept >= bytes) return;
    account->taken -= bytes - kept;
    bytes = kept;
}

DecodeBudget::DecodeBudget(std::uint64_t limit) : account(std::make_shared<Share::Account>(limit)) {}

Result<DecodeBudget::Share> DecodeBudget::Reserve(std::uint64_t bytes) const {
    std::uint64_t taken = account->taken.load();
    do {
        // Compares with what is left, since `taken + bytes` could overflow: with a limit of 100
        // and 90 taken, 20 > 10 fails. When another thread changes the count first, the exchange
        // reloads `taken` and this check runs again.
        if (bytes > account->limit - std::min(taken, account->limit)) {
            return Fail("{} MiB more would take the decoded content past its {} MiB", bytes >> 20,
                        account->limit >> 20);
        }
    } while (!account->taken.compare_exchange_weak(taken, taken + bytes));
    return Share(account, bytes);
}

std::uint64_t DecodeBudget::Limit() const {
    return account->limit;
}

std::uint64_t DecodeBudget::Taken() const {
    return account->taken.load();
}

}  // namespace orvale

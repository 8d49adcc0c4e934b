/*
 * Keeps one running count of the bytes reserved for decoded pictures, against a fixed limit.
 * Reserve() adds to the count, and the Share it returns subtracts the same amount once, when it is
 * destroyed or assigned over. Budget and shares own the account jointly, so a share may outlive
 * its budget.
 */
#include "platform/image/picture_budget.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace orvale {

struct PictureBudget::Share::Account {
    explicit Account(std::uint64_t limit) : limit(limit) {}

    const std::uint64_t limit;
    std::atomic<std::uint64_t> taken{0};
};

PictureBudget::Share::Share(Share&& other) noexcept
    : account(std::move(other.account)), bytes(std::exchange(other.bytes, 0)) {}

PictureBudget::Share& PictureBudget::Share::operator=(Share&& other) noexcept {
    if (this != &other) {
        GiveBack();
        account = std::move(other.account);
        bytes = std::exchange(other.bytes, 0);
    }
    return *this;
}

PictureBudget::Share::~Share() {
    GiveBack();
}

void PictureBudget::Share::GiveBack() {
    if (account) account->taken -= std::exchange(bytes, 0);
    account.reset();
}

PictureBudget::PictureBudget(std::uint64_t limit) : account(std::make_shared<Share::Account>(limit)) {}

Result<PictureBudget::Share> PictureBudget::Reserve(std::uint64_t bytes) const {
    std::uint64_t taken = account->taken.load();
    do {
        // Subtracting first keeps a huge `bytes` from overflowing a sum: with 70 of 100 taken, 30
        // fits and 31 fails. A failed exchange reloads `taken`, so this check runs again.
        if (bytes > account->limit - std::min(taken, account->limit)) {
            return Fail("A picture of {} MiB would take the decoded pictures past their {} MiB", bytes >> 20,
                        account->limit >> 20);
        }
    } while (!account->taken.compare_exchange_weak(taken, taken + bytes));
    return Share(account, bytes);
}

std::uint64_t PictureBudget::Limit() const {
    return account->limit;
}

std::uint64_t PictureBudget::Taken() const {
    return account->taken.load();
}

}  // namespace orvale

/*
 * Keeps two tables of addresses from which a host can judge newcomers: one of failed proofs, one
 * of recent admissions. Both work out what has refilled or faded from the time passed since an
 * entry was last touched, so no timer runs. A full table gives up one entry before it takes a new
 * address, which bounds both memory and the linear searches.
 */
#include "platform/lan/lan_admission.h"

#include <algorithm>
#include <cmath>

namespace orvale {

void ProofFailures::Bucket::Refill(double capacity, Clock::time_point now) {
    // With a capacity of 5, 12 seconds are 0.2 minutes and give back one token. A `now` before the
    // last refill gives back nothing.
    const double minutes = std::chrono::duration<double, std::ratio<60>>(now - filled).count();
    tokens = std::min(capacity, tokens + std::max(minutes, 0.0) * capacity);
    filled = now;
}

// The pointer goes into the vector, so it holds only until an entry is added or erased.
ProofFailures::Entry* ProofFailures::Find(std::uint32_t address) {
    const auto found = std::ranges::find(entries, address, &Entry::address);
    return found == entries.end() ? nullptr : &*found;
}

// An address with no entry passes even when the shared bucket is empty. Asking costs no token;
// Failed takes them.
bool ProofFailures::Admits(std::uint32_t address, Clock::time_point now) {
    const Entry* entry = Find(address);
    if (!entry) return true;
    if (now < entry->coolUntil) return false;
    if (!all) return true;
    all->Refill(admission.failedProofsPerMinute, now);
    return all->tokens >= 1;
}

void ProofFailures::Failed(std::uint32_t address, Clock::time_point now) {
    const double perAddress = admission.failedProofsPerAddress;
    if (!all) all = Bucket{.tokens = static_cast<double>(admission.failedProofsPerMinute), .filled = now};
    all->Refill(admission.failedProofsPerMinute, now);
    // This may go below zero, which lengthens the wait: from -3 tokens at 60 a minute, it takes 4
    // seconds to get back to the one that Admits asks for.
    all->tokens -= 1;

    Entry* entry = Find(address);
    if (!entry) {
        if (entries.size() >= kRemembered) {
            // The one that failed longest ago is forgotten.
            entries.erase(std::ranges::min_element(entries, {}, &Entry::lastFailed));
        }
        entry = &entries.emplace_back(Entry{
            .address = address, .failures = {.tokens = perAddress, .filled = now}, .cooling = admission.firstCooling});
    }
    // Refilled before this failure is charged, so that the check below sees whether the address
    // has been quiet long enough.
    entry->failures.Refill(perAddress, now);
    // A full minute's budget again: the address starts over.
    if (entry->failures.tokens >= perAddress) entry->cooling = admission.firstCooling;
    entry->failures.tokens -= 1;
    entry->lastFailed = now;
    // With 5 a minute and a first cooling of 5 seconds, the fifth failure in quick succession
    // leaves about 0 tokens and starts those 5 seconds. A sixth right after them has regained only
    // about 0.4, so it cools for 10.
    if (entry->failures.tokens < 1) {
        entry->coolUntil = now + entry->cooling;
        entry->cooling = std::min(entry->cooling * 2, admission.longestCooling);
    }
}

void ProofFailures::Proved(std::uint32_t address) {
    std::erase_if(entries, [&](const Entry& entry) { return entry.address == address; });
}

RecentAdmissions::Entry* RecentAdmissions::Find(std::uint32_t address, Clock::time_point now) {
    const auto found = std::ranges::find(entries, address, &Entry::address);
    if (found == entries.end()) return nullptr;
    // One admission fades per kForgetting: a count of 3 is down to 1 after 10 seconds.
    const double forgotten = std::chrono::duration<double>(now - found->updated) / kForgetting;
    found->count = std::max(found->count - std::max(forgotten, 0.0), 0.0);
    found->updated = now;
    return &*found;
}

double RecentAdmissions::Of(std::uint32_t address, Clock::time_point now) {
    // Whole admissions, so that of those that came once, the one let in first counts for as much as the last.
    const Entry* entry = Find(address, now);
    return entry ? std::ceil(entry->count) : 0;
}

void RecentAdmissions::Admitted(std::uint32_t address, Clock::time_point now) {
    Entry* entry = Find(address, now);
    if (!entry) {
        if (entries.size() >= kRemembered) {
            // The one that counts least, as of when each was last seen, is forgotten.
            entries.erase(std::ranges::min_element(entries, {}, [&](const Entry& kept) {
                // Computed without changing the entry. It may fall below zero, so among faded
                // entries the one idle longest goes first.
                return kept.count - std::chrono::duration<double>(now - kept.updated) / kForgetting;
            }));
        }
        entry = &entries.emplace_back(Entry{.address = address, .updated = now});
    }
    entry->count += 1;
}

}  // namespace orvale

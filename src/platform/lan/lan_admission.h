#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvale {

// How a LAN host lets connections in. Those still proving the classroom key share a few slots of their own, and one
// address may hold only a couple of them, so that a stranger who never proves the key keeps nobody out: the proven
// ones have the rest.
struct LanAdmission {
    int unprovenSlots = 16;
    int unprovenPerAddress = 2;
    // From the connect to the end of the handshake, and as long again for a connect request that the client does not
    // answer; a trainee on the LAN needs a few milliseconds.
    std::chrono::milliseconds handshakeLimit{3000};
    // Each handshake that ends unproven after the host's confirmation went out cost one password guess. An address may
    // fail so many a minute; past that it is turned away at once for a cooling time that doubles with each further
    // failure, up to the longest.
    int failedProofsPerAddress = 5;
    std::chrono::milliseconds firstCooling{5000};
    std::chrono::milliseconds longestCooling{240'000};
    // Failed proofs a minute from all addresses together; past that, any address that failed before is turned away
    // until the budget refills.
    int failedProofsPerMinute = 60;
};

// What a host remembers of the addresses that failed to prove the key: a bucket of failures a minute for each of the
// last few, and one for all of them. Proving the key clears an address.
class ProofFailures {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kRemembered = 256;

    explicit ProofFailures(const LanAdmission& admission) : admission(admission) {}

    // Whether a new connection from `address` may start a handshake.
    bool Admits(std::uint32_t address, Clock::time_point now);
    void Failed(std::uint32_t address, Clock::time_point now);
    void Proved(std::uint32_t address);

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point filled;
        void Refill(double capacity, Clock::time_point now);
    };
    struct Entry {
        std::uint32_t address = 0;
        Bucket failures;
        Clock::time_point coolUntil;
        std::chrono::milliseconds cooling{};
        Clock::time_point lastFailed;
    };

    Entry* Find(std::uint32_t address);

    const LanAdmission admission;
    std::vector<Entry> entries;
    std::optional<Bucket> all;
};

// How often each of the last few addresses was let in lately: one admission is forgotten every few seconds, so an
// address that comes back as fast as it can counts for more and more, and one that came once counts for one.
class RecentAdmissions {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kRemembered = 256;
    static constexpr std::chrono::seconds kForgetting{5};

    // In whole admissions, rounded up.
    double Of(std::uint32_t address, Clock::time_point now);
    void Admitted(std::uint32_t address, Clock::time_point now);

private:
    struct Entry {
        std::uint32_t address = 0;
        double count = 0;
        Clock::time_point updated;
    };
    Entry* Find(std::uint32_t address, Clock::time_point now);

    std::vector<Entry> entries;
};

}  // namespace orvale

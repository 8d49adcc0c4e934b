#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/bytes.h"
#include "runtime/core/event.h"
#include "runtime/core/main_queue.h"
#include "runtime/core/result.h"

namespace orvale {

struct DiscoverySettings {
    std::uint16_t port = 47777;
    // Where announcements go; 127.255.255.255 keeps them on one machine.
    std::string address = "255.255.255.255";
    // A listener hears only announcements that agree with it on these three.
    std::uint32_t key = 2222;
    std::uint32_t version = 1;
    std::uint32_t subVersion = 1;
    std::chrono::milliseconds interval{1000};
    std::string payload = "HELLO";
};

// What a host announces itself with, as a listener with those settings hears it.
Bytes WriteAnnouncement(const DiscoverySettings& settings);

// Announces a host by UDP broadcast, or listens for one. Several can listen on one machine.
class LanDiscovery : public Object {
public:
    explicit LanDiscovery(MainQueue queue);
    ~LanDiscovery() override;

    // Either fails while it is running.
    Result<> StartAnnouncing(const DiscoverySettings& settings);
    Result<> StartListening(const DiscoverySettings& settings);
    // Nothing is heard after this.
    void Stop();

    bool IsRunning() const { return run != nullptr; }
    // The port that it listens on, for when the settings gave 0.
    std::uint16_t Port() const;

    // The sender's address, as "::ffff:" and dotted IPv4, its newest payload, and how many of its announcements came
    // since it was last heard of here.
    Event<const std::string&, const std::string&, int> onHeard;

private:
    class Run;

    MainQueue queue;
    std::unique_ptr<Run> run;
};

}  // namespace orvale

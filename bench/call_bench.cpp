// call.blip_silence_s: the longest silence after a 5 s cut of the sound's way, over ten cuts with each side offering.
// call.loss_drops: the calls that fall silent for more than 2 s, or are not heard at the end, while 5% of the sound's
// packets are lost for 60 s, over three calls with each side offering. The standard error says, for each call, its
// longest silence and how many times its connection was made again. Each call is a member and a browser's page, which
// never offers again by itself, in a network of its own (see tests/platform/call/own_network.h): headless Chromium
// with a page of ours.

#include <cstdio>

#include "tests/platform/call/own_network.h"

namespace orvale {
namespace {

using Offerer = BrowserCall::Offerer;
using Seconds = BrowserCall::Seconds;
using Browser = BrowserCall::Browser;

constexpr Offerer kOfferers[] = {Offerer::Member, Offerer::Browser};
constexpr int kBlips = 10;
constexpr int kLossyCalls = 3;
constexpr Seconds kBlipLimit{30};
constexpr Seconds kLossyPeriod{60};
constexpr Seconds kLongestTolerableSilence{2};

const char* Name(Offerer offerer) {
    return offerer == Offerer::Member ? "member" : "browser";
}

bool Start(BrowserCall& call, Offerer offerer, std::chrono::seconds patience) {
    return call.Start(offerer, patience, Browser::Chromium);
}

Seconds LongestBlipSilence() {
    Seconds longest{0};
    for (const Offerer offerer : kOfferers) {
        for (int i = 0; i < kBlips; ++i) {
            BrowserCall call;
            const Seconds silence =
                Start(call, offerer, std::chrono::seconds(60)) ? call.SilenceAfterABlip(kBlipLimit) : kBlipLimit;
            fmt::print(stderr, "blip, the {} offers: {:.2f} s\n", Name(offerer), silence.count());
            longest = std::max(longest, silence);
        }
    }
    return longest;
}

int LossDrops() {
    int drops = 0;
    for (const Offerer offerer : kOfferers) {
        for (int i = 0; i < kLossyCalls; ++i) {
            BrowserCall call;
            const bool started = Start(call, offerer, std::chrono::seconds(120));
            const Seconds silence = started ? call.LongestSilenceWhileLosing(5, kLossyPeriod) : kLossyPeriod;
            const bool heard = started && call.HearEachOther(kLongestTolerableSilence);
            const std::string renewed = started ? call.member->Ask('d') : "-";
            fmt::print(stderr, "5% loss, the {} offers: longest silence {:.2f} s, connections made again {}\n",
                       Name(offerer), silence.count(), renewed);
            if (silence > kLongestTolerableSilence || !heard) ++drops;
        }
    }
    return drops;
}

}  // namespace
}  // namespace orvale

int main() {
    using namespace orvale;
    if (!IsolatedNetwork::Possible()) {
        std::fputs("call_bench: this machine gives no network of its own\n", stderr);
        return 1;
    }
    if (ChromiumMember::Program().empty()) {
        std::fputs("call_bench: Chromium is needed, on PATH or as ORVALE_CHROMIUM\n", stderr);
        return 1;
    }
    fmt::print("call.blip_silence_s {:.2f}\n", LongestBlipSilence().count());
    std::fflush(stdout);
    fmt::print("call.loss_drops {}\n", LossDrops());
}

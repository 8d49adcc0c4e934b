#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/call/listener.h"
#include "tests/support/child_process.h"
#include "tests/support/local_room_server.h"

namespace orvale {

inline std::vector<std::string> MemberCommand(const std::string& url, int toneIndex,
                                              std::vector<std::string> options = {}) {
    std::vector<std::string> command = {BuiltProgram("call-member"), url, LocalRoomServer::kAppId,
                                        std::to_string(toneIndex)};
    command.insert(command.end(), options.begin(), options.end());
    return command;
}

// A running call-member program.
class MemberProcess {
public:
    MemberProcess(std::string url, int toneIndex) : MemberProcess(MemberCommand(url, toneIndex)) {}
    explicit MemberProcess(std::vector<std::string> commandLine) {
        int ends[2];
        ORVALE_ASSERT(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        ORVALE_ASSERT(posix_spawnp(&process, commandLine.front().c_str(), &actions, nullptr,
                                   NullTerminated(commandLine).data(), environ) == 0);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        line = ends[0];
    }
    MemberProcess(const MemberProcess&) = delete;
    ~MemberProcess() {
        close(line);
        int status = -1;
        waitpid(process, &status, 0);
        EXPECT_EQ(status, 0);
    }

    std::string Ask(char command = '?') const {
        std::string tones(kTones.size(), ' ');
        send(line, &command, 1, MSG_NOSIGNAL);
        recv(line, tones.data(), tones.size(), MSG_WAITALL);
        return tones;
    }

private:
    pid_t process = 0;
    int line = -1;
};

// A network of the test's own, where it can cut or thin the sound's way and leave the signaling's alone: members
// gather candidates on 10.0.0.2 and 10.0.0.3. A cut sends what goes there into a link that is down, as a dead network
// would; a lossy stretch sends it through the TUN device t0, where lossy-link gives back all but a share of it. What
// goes to 127.0.0.1 stays as it was.
class IsolatedNetwork {
public:
    static bool Possible() { return ChildProcess({"unshare", "-rn", "true"}).Wait() == 0; }

    bool Ready() { return holder.WaitForOutput("ready", std::chrono::seconds(10)); }
    std::vector<std::string> Inside(std::vector<std::string> command) const {
        const std::vector<std::string> enter = {"nsenter", "--target", std::to_string(holder.Id()),
                                                "--user",  "--net",    "--preserve-credentials"};
        command.insert(command.begin(), enter.begin(), enter.end());
        return command;
    }
    bool Cut() { return Run({"ip", "rule", "add", "pref", "10", "to", "10.0.0.0/24", "lookup", "100"}); }
    bool Mend() { return Run({"ip", "rule", "del", "pref", "10"}); }
    // Only what the members send passes the device; what it gives back arrives from outside.
    bool Lose(int percent) {
        relay = std::make_unique<ChildProcess>(Inside({BuiltProgram("lossy-link"), "t0", std::to_string(percent)}));
        return relay->WaitForOutput("ready", std::chrono::seconds(10)) &&
               Run({"ip", "rule", "add", "pref", "20", "to", "10.0.0.0/24", "iif", "lo", "lookup", "101"});
    }

private:
    bool Run(std::vector<std::string> command) const { return ChildProcess(Inside(std::move(command))).Wait() == 0; }

    ChildProcess holder{{"unshare", "-rn", "sh", "-c", R"sh(
        ip link set lo up && ip link add v0 type veth peer name v1 && ip link set v0 up &&
        ip address add 10.0.0.2/32 dev v0 && ip address add 10.0.0.3/32 dev v0 &&
        ip route add 10.0.0.0/24 dev v0 table 100 && ip rule add pref 100 lookup local && ip rule del pref 0 &&
        ip tuntap add dev t0 mode tun && ip link set t0 up && ip route add 10.0.0.0/24 dev t0 table 101 &&
        sysctl -q -w net.ipv4.conf.all.rp_filter=0 net.ipv4.conf.t0.rp_filter=0 net.ipv4.conf.t0.accept_local=1 &&
        echo ready && exec sleep 600)sh"}};
    std::unique_ptr<ChildProcess> relay;
};

// A member and a browser's page, which never offers again by itself whether it offered or answered, in a network of
// their own with orvale-rooms. The member sends the first tone and the browser the second.
class BrowserCall {
public:
    enum class Offerer { Member, Browser };
    using Seconds = std::chrono::duration<double>;

    // False when it could not start. The browser gives up after `browserPatience` without sound.
    bool Start(Offerer offerer, std::chrono::seconds browserPatience) {
        if (!network.Ready()) return false;
        rooms = std::make_unique<ChildProcess>(network.Inside(
            {BuiltProgram("orvale-rooms"), "--listen", "127.0.0.1:7000", "--app-id", LocalRoomServer::kAppId}));
        if (!rooms->WaitForOutput("listening")) return false;
        std::vector<std::string> options = {"--browser", std::to_string(browserPatience.count())};
        if (offerer == Offerer::Browser) options.emplace_back("--offers");
        // Whoever joins last offers.
        if (offerer == Offerer::Member) browser = Seat(1, "10.0.0.2", options);
        member = Seat(0, "10.0.0.3", {});
        if (offerer == Offerer::Browser) browser = Seat(1, "10.0.0.2", options);
        return HearEachOther(std::chrono::seconds(30));
    }

    bool HearEachOther(Seconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!HearsOther(*member, 1) || !HearsOther(*browser, 0)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // A 5 s cut of the sound's way; then how long it takes both to hear each other again, or `limit` if they never do.
    Seconds SilenceAfterABlip(Seconds limit) {
        if (!network.Cut()) return limit;
        std::this_thread::sleep_for(std::chrono::seconds(5));
        if (!network.Mend()) return limit;
        const auto mended = std::chrono::steady_clock::now();
        if (!HearEachOther(limit)) return limit;
        return std::chrono::steady_clock::now() - mended;
    }

    // The longest either side hears nothing of the other while `percent` of the sound's packets are lost for `period`.
    Seconds LongestSilenceWhileLosing(int percent, Seconds period) {
        if (!network.Lose(percent)) return period;
        const auto start = std::chrono::steady_clock::now();
        auto memberHeard = start, browserHeard = start;
        Seconds longest{0};
        for (auto now = start; now - start < period; now = std::chrono::steady_clock::now()) {
            if (HearsOther(*member, 1)) memberHeard = now;
            if (HearsOther(*browser, 0)) browserHeard = now;
            longest = std::max({longest, Seconds(now - memberHeard), Seconds(now - browserHeard)});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return longest;
    }

    IsolatedNetwork network;
    std::unique_ptr<ChildProcess> rooms;
    std::unique_ptr<MemberProcess> browser;
    std::unique_ptr<MemberProcess> member;

private:
    // Once it answers, it is seated.
    std::unique_ptr<MemberProcess> Seat(int toneIndex, const std::string& address, std::vector<std::string> options) {
        options.insert(options.begin(), {"--local", address});
        auto seated = std::make_unique<MemberProcess>(
            network.Inside(MemberCommand("ws://127.0.0.1:7000/call", toneIndex, std::move(options))));
        seated->Ask('g');
        return seated;
    }

    // A call that PLC keeps going through a loss is heard; only a silence below -50 dB is not.
    static bool HearsOther(const MemberProcess& side, std::size_t toneIndex) { return side.Ask()[toneIndex] != '.'; }
};

inline void PrintTo(BrowserCall::Offerer offerer, std::ostream* out) {
    *out << (offerer == BrowserCall::Offerer::Member ? "the member offers" : "the browser offers");
}

}  // namespace orvale

#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "tests/platform/call/listener.h"
#include "tests/support/child_process.h"
#include "tests/support/local_room_server.h"
#include "tests/support/temporary_folder.h"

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
// gather candidates on 10.0.0.2 and 10.0.0.3, which a browser sees only on a device whose link is up. A cut sends what
// goes there into a link that leads nowhere, as a dead network would; a lossy stretch sends it through the TUN device
// t0, where lossy-link gives back all but a share of it. What goes to 127.0.0.1 stays as it was.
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
    // Inside a user namespace of its own a program's effective user is root.
    bool RunsAsRoot() const { return Run({"sh", "-c", "test \"$(id -u)\" = 0"}); }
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
        ip link set lo up && ip link add v0 type veth peer name v1 && ip link set v0 up && ip link set v1 up &&
        ip address add 10.0.0.2/32 dev v0 && ip address add 10.0.0.3/32 dev v0 &&
        ip route add 10.0.0.0/24 dev v0 table 100 && ip rule add pref 100 lookup local && ip rule del pref 0 &&
        ip tuntap add dev t0 mode tun && ip link set t0 up && ip route add 10.0.0.0/24 dev t0 table 101 &&
        sysctl -q -w net.ipv4.conf.all.rp_filter=0 net.ipv4.conf.t0.rp_filter=0 net.ipv4.conf.t0.accept_local=1 &&
        echo ready && exec sleep 600)sh"}};
    std::unique_ptr<ChildProcess> relay;
};

// A certificate for the signaling server on 127.0.0.1, and the hash of its key, by which a browser trusts it alone.
class TestCertificate {
public:
    TestCertificate() {
        const std::string command = fmt::format(
            "cd '{}' && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 -subj /CN=test "
            "-addext subjectAltName=IP:127.0.0.1 -keyout key.pem -out cert.pem 2>/dev/null && "
            "openssl x509 -in cert.pem -pubkey -noout | openssl pkey -pubin -outform der | "
            "openssl dgst -sha256 -binary | base64 > key-hash",
            folder.Path().string());
        made = std::system(command.c_str()) == 0;
    }

    bool Made() const { return made; }
    std::string File() const { return folder / "cert.pem"; }
    std::string Key() const { return folder / "key.pem"; }
    std::string KeyHash() const {
        std::string hash = ReadTextFile(folder / "key-hash").ValueOr("");
        while (!hash.empty() && std::isspace(static_cast<unsigned char>(hash.back()))) hash.pop_back();
        return hash;
    }

private:
    TemporaryFolder folder;
    bool made = false;
};

// Chromium, headless, with the page call-member.html as a member of the call. It sends the second tone, and its
// console says what it hears, which the page writes as lines that start with "orvale-page".
class ChromiumMember {
public:
    // ORVALE_CHROMIUM, or chromium on PATH; empty when there is neither.
    static std::string Program() {
        if (const char* given = std::getenv("ORVALE_CHROMIUM"); given && *given) return given;
        for (const std::string& folder : Split(std::getenv("PATH") ? std::getenv("PATH") : "", ":")) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / "chromium";
            if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        return {};
    }

    ChromiumMember(const IsolatedNetwork& network, const TestCertificate& certificate, const std::string& url)
        : browser(network.Inside(CommandLine(network, certificate, url))) {}

    bool Seated() const { return WaitFor("orvale-page seated", std::chrono::seconds(30)); }
    // Whether the last that it said of what it hears is that it hears something.
    bool Hears() const {
        const std::string said = browser.Errors();
        const std::size_t hears = said.rfind("orvale-page hears"), silent = said.rfind("orvale-page silent");
        return hears != std::string::npos && (silent == std::string::npos || hears > silent);
    }
    // What the page said, for a test that fails; a refusal of a description names the browser's reason.
    std::string Said() const {
        std::string said;
        for (const std::string& line : Split(browser.Errors(), "\n")) {
            if (const std::size_t start = line.find("\"orvale-page "); start != std::string::npos) {
                said += line.substr(start + 1, line.find('"', start + 1) - start - 1) + "\n";
            }
        }
        return said;
    }

private:
    std::vector<std::string> CommandLine(const IsolatedNetwork& network, const TestCertificate& certificate,
                                         const std::string& url) const {
        const std::string page =
            fmt::format("file://{}#signaling={}&app={}&account={}&password={}&classroom=3-B&conference=abc&hertz={}",
                        BuiltProgram("call-member.html"), url, LocalRoomServer::kAppId, ClassAccount::kUser,
                        ClassAccount::kPassword, kTones[1]);
        std::vector<std::string> words = {
            Program(), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + profile.Path().string(), "--autoplay-policy=no-user-gesture-required",
            "--ignore-certificate-errors-spki-list=" + certificate.KeyHash(),
            // Candidates name addresses, not mDNS names, which the application cannot resolve; a page that may use
            // the microphone gathers them on every device.
            "--disable-features=WebRtcHideLocalIpsWithMdns", "--use-fake-ui-for-media-stream",
            "--use-fake-device-for-media-stream", "--enable-logging=stderr", "--v=0"};
        if (network.RunsAsRoot()) words.emplace_back("--no-sandbox");
        words.push_back(page);
        return words;
    }

    bool WaitFor(std::string_view piece, std::chrono::seconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (browser.Errors().find(piece) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    TemporaryFolder profile;
    ChildProcess browser;
};

// A member and a browser's page, which never offers again by itself whether it offered or answered, in a network of
// their own with orvale-rooms. The page is Chromium's, or one of our own members that stands in for it. The member
// sends the first tone and the browser the second.
class BrowserCall {
public:
    enum class Offerer { Member, Browser };
    enum class Browser { StandIn, Chromium };
    using Seconds = std::chrono::duration<double>;

    // False when it could not start. A stand-in gives up after `browserPatience` without sound.
    bool Start(Offerer offerer, std::chrono::seconds browserPatience, Browser kind = Browser::StandIn) {
        if (!network.Ready() || !certificate.Made()) return false;
        rooms = std::make_unique<ChildProcess>(
            network.Inside({BuiltProgram("orvale-rooms"), "--listen", "127.0.0.1:7000", "--app-id",
                            LocalRoomServer::kAppId, "--cert", certificate.File(), "--key", certificate.Key()}));
        if (!rooms->WaitForOutput("listening")) return false;
        // Whoever joins last offers.
        std::vector<std::string> browserOptions;
        if (browserListens) browserOptions.emplace_back("--listens");
        if (offerer == Offerer::Member && !SeatBrowser(kind, browserPatience, browserOptions)) return false;
        member = Seat(0, "10.0.0.3", {});
        if (offerer == Offerer::Browser && !SeatBrowser(kind, browserPatience, {"--offers"})) return false;
        return HearEachOther(std::chrono::seconds(30));
    }

    bool HearEachOther(Seconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while ((!MemberHears() && !browserListens) || !BrowserHears()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // A cut of the sound's way; then how long it takes both to hear each other again, or `limit` if they never do.
    Seconds SilenceAfterACut(std::chrono::seconds cut, Seconds limit) {
        if (!network.Cut()) return limit;
        std::this_thread::sleep_for(cut);
        if (!network.Mend()) return limit;
        const auto mended = std::chrono::steady_clock::now();
        if (!HearEachOther(limit)) return limit;
        return std::chrono::steady_clock::now() - mended;
    }
    Seconds SilenceAfterABlip(Seconds limit) { return SilenceAfterACut(std::chrono::seconds(5), limit); }

    // A cut of the sound's way and not of the signaling's; then how long until the member's link fails, or `limit` if
    // it does not.
    Seconds LinkLostAfterACut(Seconds limit) {
        if (!network.Cut()) return Seconds{0};
        const auto cut = std::chrono::steady_clock::now();
        while (member->Ask('d') == "000" && std::chrono::steady_clock::now() - cut < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return std::chrono::steady_clock::now() - cut;
    }

    // The longest either side hears nothing of the other while `percent` of the sound's packets are lost for `period`.
    Seconds LongestSilenceWhileLosing(int percent, Seconds period) {
        if (!network.Lose(percent)) return period;
        const auto start = std::chrono::steady_clock::now();
        auto memberHeard = start, browserHeard = start;
        Seconds longest{0};
        for (auto now = start; now - start < period; now = std::chrono::steady_clock::now()) {
            if (MemberHears()) memberHeard = now;
            if (BrowserHears()) browserHeard = now;
            longest = std::max({longest, Seconds(now - memberHeard), Seconds(now - browserHeard)});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return longest;
    }

    // A call that PLC keeps going through a loss is heard; only a silence below -50 dB is not.
    bool MemberHears() const { return member->Ask()[1] != '.'; }
    bool BrowserHears() const { return chromium ? chromium->Hears() : browser->Ask()[0] != '.'; }
    // What Chromium's page said, for a test that fails.
    std::string BrowserSaid() const { return chromium ? chromium->Said() : std::string(); }

    bool browserListens = false;  // a stand-in that sends no sound; the member must offer then
    IsolatedNetwork network;
    TestCertificate certificate;
    std::unique_ptr<ChildProcess> rooms;
    std::unique_ptr<MemberProcess> browser;  // a stand-in
    std::unique_ptr<ChromiumMember> chromium;
    std::unique_ptr<MemberProcess> member;

private:
    static constexpr const char* kUrl = "wss://127.0.0.1:7000/call";

    bool SeatBrowser(Browser kind, std::chrono::seconds patience, std::vector<std::string> options) {
        if (kind == Browser::Chromium) {
            chromium = std::make_unique<ChromiumMember>(network, certificate, kUrl);
            return chromium->Seated();
        }
        options.insert(options.begin(), {"--browser", std::to_string(patience.count())});
        browser = Seat(1, "10.0.0.2", std::move(options));
        return true;
    }

    // Once it answers, it is seated.
    std::unique_ptr<MemberProcess> Seat(int toneIndex, const std::string& address, std::vector<std::string> options) {
        options.insert(options.begin(), {"--local", address, "--ca", certificate.File()});
        auto seated =
            std::make_unique<MemberProcess>(network.Inside(MemberCommand(kUrl, toneIndex, std::move(options))));
        seated->Ask('g');
        return seated;
    }
};

inline void PrintTo(BrowserCall::Offerer offerer, std::ostream* out) {
    *out << (offerer == BrowserCall::Offerer::Member ? "the member offers" : "the browser offers");
}

}  // namespace orvale

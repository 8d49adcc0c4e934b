#include "platform/call/call.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <iostream>
#include <thread>

#include "platform/call/device_camera.h"
#include "platform/call/dtls_certificate.h"
#include "platform/call/ice.h"
#include "platform/call/media_section_name.h"
#include "platform/rooms/web_socket.h"
#include "runtime/core/log.h"
#include "tests/platform/call/listener.h"
#include "tests/platform/call/own_network.h"
#include "tests/support/child_process.h"
#include "tests/support/continuous_integration.h"
#include "tests/support/local_room_server.h"
#include "tests/support/pump.h"
#include "tests/support/rooms_program.h"

namespace orvale {
namespace {

using testing::HasSubstr;
using testing::Not;
using Type = CallMessage::Type;

// A description as another WebRTC implementation writes it, with Opus as that payload type, and no candidates.
std::string ForeignDescription(std::string_view setup, int opus, bool inbandFec = true) {
    return fmt::format(
        "v=0\r\no=- 1 0 IN IP4 0.0.0.0\r\ns=-\r\nt=0 0\r\na=group:BUNDLE 0\r\n"
        "m=audio 9 UDP/TLS/RTP/SAVPF {0} 0\r\nc=IN IP4 0.0.0.0\r\na=mid:0\r\na=sendrecv\r\na=rtcp-mux\r\n"
        "a=ice-ufrag:abcd\r\na=ice-pwd:0123456789abcdef01234567\r\na=setup:{1}\r\n"
        "a=fingerprint:sha-256 00:01:02:03:04:05:06:07:08:09:0A:0B:0C:0D:0E:0F:"
        "10:11:12:13:14:15:16:17:18:19:1A:1B:1C:1D:1E:1F\r\n"
        "a=rtpmap:{0} opus/48000/2\r\na=fmtp:{0} maxplaybackrate=48000;stereo=1{2}\r\n"
        "a=rtpmap:0 PCMU/8000\r\n",
        opus, setup, inbandFec ? ";useinbandfec=1" : "");
}

// A signaling client written by hand, for what a Call never sends.
class Signaler {
public:
    Signaler(const MainQueue& queue, const std::string& url) : queue(queue), socket(queue, {.url = url}) {
        socket.onText.Subscribe([this](const std::string& text) { received.push_back(*ReadCallMessage(text)); });
    }

    void Send(const CallMessage& message) { socket.SendText(WriteCallMessage(message)); }

    // The next message of that type, once it has come; the messages before it are passed over.
    CallMessage Await(Type type) {
        const auto find = [&] { return std::ranges::find(received, type, &CallMessage::type); };
        EXPECT_TRUE(PumpUntil(queue, [&] { return find() != received.end(); })) << "no " << static_cast<int>(type);
        if (find() == received.end()) return {.type = type};
        const CallMessage message = *find();
        received.erase(received.begin(), find() + 1);
        return message;
    }

    // That of a member of the class, signed for this socket's challenge with `key`.
    CallMessage Join(const AccountKey& key = ClassAccount::Key()) {
        const CallMessage join{
            .type = Type::Join, .appId = LocalRoomServer::kAppId, .classroom = "3-B", .conference = "abc"};
        return *SignJoin(join, *Await(Type::Challenge).challenge, key);
    }

    std::deque<CallMessage> received;

private:
    const MainQueue& queue;
    WebSocket socket;
};

class CallTest : public testing::Test {
protected:
    struct Member {
        Call call;
        Listener listener{call};
    };

    CallSettings Settings(int toneIndex, Capture capture = Capture::On) const {
        CallSettings settings = ToneSettings(CallUrl(), LocalRoomServer::kAppId, kTones[toneIndex]);
        settings.capture = capture;
        return settings;
    }

    // Returns once it is seated, so that the order of the calls decides who offers.
    std::unique_ptr<Member> Join(CallSettings settings) {
        std::unique_ptr<Member> member(new Member{Call(thread, std::move(settings))});
        bool seated = false;
        const Object waiting;
        member->call.joined.Subscribe(waiting, [&] { seated = true; });
        EXPECT_TRUE(member->call.Join("abc"));
        EXPECT_TRUE(Until([&] { return seated; }));
        return member;
    }

    // A member seated after the stranger, which so has the lower number and is offered to.
    std::unique_ptr<Member> JoinAfter(Signaler& stranger) {
        stranger.Send(stranger.Join());
        stranger.Await(Type::Joined);
        return Join(Settings(0));
    }

    virtual std::string CallUrl() const { return server.CallUrl(); }

    bool Until(const std::function<bool()>& condition) const { return PumpUntil(queue, condition); }

    // A gap on a busy machine cannot pass for a silent member, as long as `expected` has another one sounding.
    testing::AssertionResult Becomes(const std::function<std::string()>& tones, std::string_view expected) const {
        if (Until([&] { return tones() == expected; })) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "heard " << tones() << ", expected " << expected;
    }
    auto Hears(const Member& member, std::string_view expected) const {
        return Becomes([&] { return member.listener.Tones(); }, expected);
    }
    auto Hears(const MemberProcess& member, std::string_view expected) const {
        return Becomes([&] { return member.Ask(); }, expected);
    }

    LocalRoomServer server;
    MainQueue queue;
    MediaThread thread{queue};
};

TEST_F(CallTest, ThreeProcessesHearEachOtherAndAMutedOneIsSilent) {
    const MemberProcess first(server.CallUrl(), 0), second(server.CallUrl(), 1), third(server.CallUrl(), 2);
    ASSERT_TRUE(Hears(first, ".##"));
    ASSERT_TRUE(Hears(second, "#.#"));
    ASSERT_TRUE(Hears(third, "##."));

    second.Ask('m');
    ASSERT_TRUE(Hears(first, "..#"));
    ASSERT_TRUE(Hears(third, "#.."));
    ASSERT_TRUE(Hears(second, "#.#"));

    second.Ask('u');
    ASSERT_TRUE(Hears(first, ".##"));
}

// Members in a network of the test's own. These tests run for tens of seconds and lean on timing, so they take turns.
class OwnNetworkCallTest : public CallTest {
protected:
    void SetUp() override {
        if (IsolatedNetwork::Possible()) return;
        if (RunsInContinuousIntegration()) FAIL() << "CI must give a test a network of its own";
        GTEST_SKIP() << "this machine gives a test no network of its own";
    }
};

// Both links fail in a cut, so both members offer anew, and the one with the lower number yields.
TEST_F(OwnNetworkCallTest, BothMembersOfferAgainAfterACutAndOneOfThemYields) {
    IsolatedNetwork network;
    ASSERT_TRUE(network.Ready());
    ChildProcess rooms(network.Inside(
        {BuiltProgram("orvale-rooms"), "--listen", "127.0.0.1:7000", "--app-id", LocalRoomServer::kAppId}));
    ASSERT_TRUE(rooms.WaitForOutput("listening"));
    const std::string url = "ws://127.0.0.1:7000/call";
    const MemberProcess first(network.Inside(MemberCommand(url, 0, {"--local", "10.0.0.2"})));
    ASSERT_EQ(first.Ask('g'), "no ");
    const MemberProcess second(network.Inside(MemberCommand(url, 1, {"--local", "10.0.0.3"})));
    ASSERT_TRUE(Hears(first, ".#."));
    ASSERT_TRUE(network.Cut());
    std::this_thread::sleep_for(std::chrono::seconds(15));
    ASSERT_TRUE(network.Mend());
    EXPECT_TRUE(Hears(first, ".#."));
    EXPECT_TRUE(Hears(second, "#.."));
    EXPECT_EQ(first.Ask('d'), "001");
    EXPECT_EQ(second.Ask('d'), "001");
}

using Offerer = BrowserCall::Offerer;

// The parameter is the side that offers.
class OwnNetworkBrowserCallTest : public OwnNetworkCallTest, public testing::WithParamInterface<Offerer> {
protected:
    testing::AssertionResult BothHear() const {
        if (testing::AssertionResult heard = Hears(*call.member, ".#."); !heard) return heard;
        return Hears(*call.browser, "#..");
    }

    BrowserCall call;
};

INSTANTIATE_TEST_SUITE_P(WhoOffers, OwnNetworkBrowserCallTest, testing::Values(Offerer::Member, Offerer::Browser),
                         [](const auto& offerer) { return offerer.param == Offerer::Member ? "Member" : "Browser"; });

// The browser gives up 16 s into a cut of 25 s. Its seat stays, so only a new offer from the member brings sound back.
TEST_P(OwnNetworkBrowserCallTest, OffersAgainWhenThePeerGaveUpDuringACut) {
    ASSERT_TRUE(call.Start(GetParam(), std::chrono::seconds(16)));
    ASSERT_TRUE(call.network.Cut());
    ASSERT_TRUE(Hears(*call.member, "..."));
    std::this_thread::sleep_for(std::chrono::seconds(25));
    EXPECT_EQ(call.browser->Ask('g'), "yes");
    ASSERT_TRUE(call.network.Mend());
    EXPECT_TRUE(BothHear());
}

TEST_P(OwnNetworkBrowserCallTest, SoundIsBackWithinThreeSecondsOfABlip) {
    ASSERT_TRUE(call.Start(GetParam(), std::chrono::seconds(60)));
    EXPECT_LT(call.SilenceAfterABlip(std::chrono::seconds(30)).count(), 3);
}

// In-band error correction and concealment cover for what is lost, and the link holds: no silence longer than 2 s,
// and both are heard at the end.
TEST_P(OwnNetworkBrowserCallTest, AFivePercentLossDropsNoCall) {
    ASSERT_TRUE(call.Start(GetParam(), std::chrono::seconds(60)));
    EXPECT_LE(call.LongestSilenceWhileLosing(5, std::chrono::seconds(15)).count(), 2);
    EXPECT_TRUE(call.HearEachOther(std::chrono::seconds(2)));
}

// The sound's way is cut and the signaling's is not, so only the silence of the peer can tell the member that the
// link is gone.
TEST_P(OwnNetworkBrowserCallTest, ALinkFailsAfterTenSecondsOfNothingFromThePeer) {
    ASSERT_TRUE(call.Start(GetParam(), std::chrono::seconds(60)));
    const BrowserCall::Seconds failed = call.LinkLostAfterACut(std::chrono::seconds(20));
    EXPECT_GE(failed.count(), 9.5);
    EXPECT_LE(failed.count(), 12);
    ASSERT_TRUE(call.network.Mend());
    EXPECT_TRUE(BothHear());
}

// A peer that sends no sound is heard only by its reports, so its link is given twice as long.
TEST_F(OwnNetworkCallTest, ALinkToAPeerThatSendsNoSoundFailsAfterTwentySecondsOfNothing) {
    BrowserCall call;
    call.browserListens = true;
    ASSERT_TRUE(call.Start(Offerer::Member, std::chrono::seconds(60)));
    std::this_thread::sleep_for(std::chrono::seconds(3));  // for a few of its reports
    const BrowserCall::Seconds failed = call.LinkLostAfterACut(std::chrono::seconds(30));
    EXPECT_GE(failed.count(), 19.5);
    EXPECT_LE(failed.count(), 22);
    ASSERT_TRUE(call.network.Mend());
    EXPECT_TRUE(call.HearEachOther(std::chrono::seconds(10)));
}

// Chromium's own WebRTC as the browser, with a page of ours.
class OwnNetworkChromiumCallTest : public OwnNetworkCallTest {
protected:
    void SetUp() override {
        OwnNetworkCallTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ChromiumMember::Program().empty()) return;
        if (RunsInContinuousIntegration()) FAIL() << "CI must have Chromium";
        GTEST_SKIP() << "this machine has no Chromium";
    }
    // When the browser refuses a description, its reason is in what the page said.
    void TearDown() override {
        const std::string said = call.BrowserSaid();
        if (HasFailure() || said.find("refused") != std::string::npos) std::cout << "The page said:\n" << said;
    }

    void Start(Offerer offerer) {
        ASSERT_TRUE(call.Start(offerer, std::chrono::seconds(60), BrowserCall::Browser::Chromium));
    }

    BrowserCall call;
};

// The parameter is the side that offers.
class OwnNetworkChromiumWhoOffersTest : public OwnNetworkChromiumCallTest,
                                        public testing::WithParamInterface<Offerer> {};

INSTANTIATE_TEST_SUITE_P(WhoOffers, OwnNetworkChromiumWhoOffersTest, testing::Values(Offerer::Member, Offerer::Browser),
                         [](const auto& offerer) { return offerer.param == Offerer::Member ? "Member" : "Browser"; });

TEST_P(OwnNetworkChromiumWhoOffersTest, SoundIsBackBothWaysWithinThreeSecondsOfABlip) {
    Start(GetParam());
    EXPECT_LT(call.SilenceAfterABlip(std::chrono::seconds(30)).count(), 3);
}

// Our member's link fails during the cut and it offers anew; Chromium must take that offer on the connection that it
// has, whether it offered that connection or answered it. It never offers again by itself, so without that the call
// would stay silent.
TEST_P(OwnNetworkChromiumWhoOffersTest, TheBrowserTakesTheNewOfferOnItsConnectionAfterACut) {
    Start(GetParam());
    EXPECT_LT(call.SilenceAfterACut(std::chrono::seconds(25), std::chrono::seconds(30)).count(), 3);
    const std::string said = call.BrowserSaid();
    const std::size_t answers = GetParam() == Offerer::Member ? 2 : 1;
    std::size_t answered = 0;
    for (std::size_t at = said.find("answered"); at != std::string::npos; at = said.find("answered", at + 1)) {
        ++answered;
    }
    EXPECT_GE(answered, answers) << said;
    EXPECT_THAT(said, Not(HasSubstr("refused")));
}

TEST_P(OwnNetworkChromiumWhoOffersTest, AFivePercentLossLeavesNoSilence) {
    Start(GetParam());
    EXPECT_LT(call.LongestSilenceWhileLosing(5, std::chrono::seconds(15)).count(), 2);
    EXPECT_TRUE(call.HearEachOther(std::chrono::seconds(2)));
}

// The answer comes, its candidates never do: the offerer gives that link up in time and offers again.
TEST_F(CallTest, OffersAgainWhenAnAnsweredLinkNeverConnects) {
    Signaler stranger(queue, server.CallUrl());
    const auto member = JoinAfter(stranger);
    const CallMessage offer = stranger.Await(Type::Offer);
    EXPECT_THAT(*offer.sdp, HasSubstr("useinbandfec=1"));
    stranger.Send({.type = Type::Answer, .peer = offer.peer, .sdp = ForeignDescription("active", 111)});
    const auto answered = std::chrono::steady_clock::now();
    EXPECT_EQ(stranger.Await(Type::Offer).peer, offer.peer);
    EXPECT_GT(std::chrono::steady_clock::now() - answered, std::chrono::seconds(25));
}

// The stranger joined first, so it has the lower number: its crossing offer is left for it to withdraw. It neither
// does nor answers, and the member offers again rather than give it up.
TEST_F(CallTest, OffersAgainWhenAnOfferIsNeverAnsweredAndYieldsToNoCrossingOffer) {
    Signaler stranger(queue, server.CallUrl());
    const auto member = JoinAfter(stranger);
    const CallMessage offer = stranger.Await(Type::Offer);
    stranger.Send({.type = Type::Offer, .peer = offer.peer, .sdp = ForeignDescription("actpass", 111)});
    const auto offered = std::chrono::steady_clock::now();
    const auto count = [&](Type type) { return std::ranges::count(stranger.received, type, &CallMessage::type); };
    ASSERT_TRUE(Until([&] { return count(Type::Offer) > 0; }));
    EXPECT_GT(std::chrono::steady_clock::now() - offered, std::chrono::seconds(25));
    EXPECT_EQ(count(Type::Answer), 0);
}

TEST_F(CallTest, ListenersHearWithCaptureOffAndDoNotConnectToEachOther) {
    const auto early = Join(Settings(1, Capture::Off));
    auto trainer = Join(Settings(0));
    const auto late = Join(Settings(2, Capture::Off));
    ASSERT_TRUE(Hears(*early, "#.."));
    ASSERT_TRUE(Hears(*late, "#.."));
    ASSERT_TRUE(Until([&] { return trainer->call.Peers().size() == 2; }));
    EXPECT_EQ(trainer->listener.Tones(), "...");
    EXPECT_EQ(late->call.Peers().size(), 1u);

    trainer.reset();
    ASSERT_TRUE(Until([&] { return early->call.Peers().empty() && late->call.Peers().empty(); }));
    trainer = Join(Settings(1));
    EXPECT_TRUE(Hears(*late, ".#."));
}

TEST_F(CallTest, AClosedMicrophoneStaysSilentWhenUnmutedWhileTheCallGoesOn) {
    const auto trainer = Join(Settings(0));
    const auto trainee = Join(Settings(1));
    const auto other = Join(Settings(2));
    ASSERT_TRUE(Hears(*trainer, ".##"));
    ASSERT_TRUE(Until([&] { return trainee->call.Peers().size() == 2; }));
    const std::vector<CallPeerId> peers = trainee->call.Peers();
    trainee->call.CloseMicrophone();
    trainee->call.SetMute(false);
    ASSERT_TRUE(Hears(*trainer, "..#"));
    EXPECT_TRUE(Hears(*trainee, "#.#"));
    EXPECT_EQ(trainee->call.Peers(), peers);
}

TEST_F(CallTest, VolumeAppliesToEachNewPeerAndCanBeChangedForOne) {
    const auto trainee = Join(Settings(0, Capture::Off));
    const auto isAt = [&](int toneIndex, double volume) {
        return std::abs(trainee->listener.Level(kTones[toneIndex]) - volume) < 0.1 * volume;
    };
    trainee->call.SetNewPeerVolume(0.4f);
    const auto first = Join(Settings(1));
    ASSERT_TRUE(Until([&] { return trainee->call.Peers().size() == 1; }));
    const auto second = Join(Settings(2));
    ASSERT_TRUE(Until([&] { return isAt(1, 0.4) && isAt(2, 0.4); }));

    trainee->call.SetVolume(trainee->call.Peers().front(), 1.5f);
    EXPECT_TRUE(Until([&] { return isAt(1, 1.5) && isAt(2, 0.4); }));
}

TEST_F(CallTest, VoicePassesTheEchoCancellerWithoutASpeaker) {
    CallSettings settings = Settings(0);
    settings.devices.processing = CallDevices::Processing::Voice;
    settings.devices.speaker = CallDevices::Speaker::None;
    const auto speaker = Join(settings);
    const auto listener = Join(Settings(1, Capture::Off));
    EXPECT_TRUE(Until([&] { return listener->listener.Level(kTones[0]) > 0.02; }));
}

TEST_F(CallTest, ConnectsWithWhateverDevicesTheMachineHas) {
    CallSettings settings = Settings(0);
    settings.devices = {};
    const auto first = Join(settings);
    const auto second = Join(Settings(1, Capture::Off));
    EXPECT_TRUE(Until([&] { return first->call.Peers().size() == 1 && second->call.Peers().size() == 1; }));
}

TEST_F(CallTest, EndsWithItsServerAndCanBeReplacedFromTheHandler) {
    auto first = Join(Settings(0));
    auto second = Join(Settings(1));
    ASSERT_TRUE(Hears(*first, ".#."));
    for (auto* member : {&first, &second}) (*member)->call.ended.Subscribe([member](const Error&) { member->reset(); });
    server.Start();
    ASSERT_TRUE(Until([&] { return !first && !second; }));

    first = Join(Settings(0));
    second = Join(Settings(2));
    EXPECT_TRUE(Hears(*first, "..#"));
}

TEST_F(CallTest, ReportsWhyItCannotJoin) {
    CallSettings wrongApp = Settings(0), keyless = Settings(0);
    wrongApp.network.appId = "another";
    keyless.network.key = {};
    for (const auto& [settings, expected] :
         {std::pair(wrongApp, "unknown application"), {keyless, "the account's key was not proven"}}) {
        Call call(thread, settings);
        std::string reason;
        call.ended.Subscribe([&](const Error& error) { reason = error.message; });
        EXPECT_FALSE(call.Join(std::string(257, 'x')));
        ASSERT_TRUE(call.Join(std::string(256, 'x')));
        ASSERT_TRUE(Until([&] { return !reason.empty(); }));
        EXPECT_THAT(reason, HasSubstr(expected));
    }
}

// A peer of another make is welcome, as long as it proves the account's key. Its offer does not ask for in-band error
// correction; our answer asks for it all the same.
TEST_F(CallTest, AnswersAForeignOfferOnLoopbackOnlyAndSurvivesNonsense) {
    const auto member = Join(Settings(0));
    Signaler foreign(queue, server.CallUrl());
    foreign.Send(foreign.Join());
    const CallPeerId peer = foreign.Await(Type::Joined).members->front().peer;
    for (const char* nonsense : {"", "\xff", "v=0\r\nm=video 9 RTP/AVP 96\r\n",
                                 "v=0\r\nm=audio 9 RTP/AVP 96\r\na=rtpmap:96 opus/48000/2\r\n"}) {
        foreign.Send({.type = Type::Offer, .peer = peer, .sdp = nonsense});
        foreign.Send({.type = Type::Answer, .peer = peer, .sdp = nonsense});
    }
    std::atomic<int> leftOut = 0;
    const Log::Tap tap([&](Log::Level, std::string_view line) {
        if (line.find("candidates beyond 64 are left out") != line.npos) ++leftOut;
    });
    // Each offer makes a new link; the third one's answer shows that the candidates before it have been handled.
    for (int link = 0; link < 3; ++link) {
        foreign.Send({.type = Type::Offer, .peer = peer, .sdp = ForeignDescription("actpass", 109, false)});
        if (link == 2) break;
        foreign.Send({.type = Type::Candidate, .peer = peer, .candidate = "candidate:nonsense"});
        for (int port = 1; port <= 100; ++port) {
            const std::string candidate = fmt::format("candidate:{0} 1 UDP 1 127.0.0.1 {0} typ host", port);
            foreign.Send({.type = Type::Candidate, .peer = peer, .candidate = candidate});
        }
    }

    const auto count = [&](Type type) {
        return std::ranges::count_if(foreign.received, [type](const CallMessage& message) {
            return message.type == type && !message.candidate.value_or("x").empty();
        });
    };
    ASSERT_TRUE(Until([&] { return count(Type::Answer) == 3 && count(Type::Candidate) >= 2; }));
    std::vector<std::string> answers;
    for (const CallMessage& message : foreign.received) {
        if (message.sdp) answers.push_back(*message.sdp);
        if (message.type == Type::Candidate && !message.candidate->empty()) {
            EXPECT_THAT(*message.candidate, HasSubstr(" 127.0.0.1 "));
        }
    }
    EXPECT_THAT(answers, testing::Each(AllOf(HasSubstr("a=rtpmap:109 OPUS"), HasSubstr("a=sendrecv"),
                                             HasSubstr("useinbandfec=1"))));
    // The second link's are counted towards the next summary, not logged again.
    EXPECT_EQ(leftOut, 1);
}

// orvale-rooms as a program of its own, for the attacks that a stranger can make on a call.
class CallProgramTest : public CallTest {
protected:
    std::string CallUrl() const override { return program.CallUrl(); }

    RoomsProgram program;
};

// Every install holds the application id, and every classroom's call has the same name.
TEST_F(CallProgramTest, AStrangerWhoKnowsBothNamesNeitherJoinsNorHearsTheClass) {
    const auto trainer = Join(Settings(0));
    const auto trainee = Join(Settings(1, Capture::Off));
    ASSERT_TRUE(Hears(*trainee, "#.."));

    Signaler keyless(queue, CallUrl());
    CallMessage unproven = keyless.Join();
    unproven.key = unproven.signature = std::nullopt;
    keyless.Send(unproven);
    EXPECT_EQ(keyless.Await(Type::Refused).reason, "the account's key was not proven");

    Signaler stranger(queue, CallUrl());
    stranger.Send(stranger.Join(AccountKey::Derive(ClassAccount::kUser, "a stranger's guess")));
    EXPECT_THAT(*stranger.Await(Type::Joined).members, testing::IsEmpty());
    for (const CallPeerId peer : {1, 2, 3}) {
        stranger.Send({.type = Type::Offer, .peer = peer, .sdp = ForeignDescription("actpass", 109)});
    }

    // A member who comes later offers to everyone in the class's call.
    const auto late = Join(Settings(2));
    ASSERT_TRUE(Hears(*trainee, "#.#"));
    ASSERT_TRUE(Hears(*late, "#.."));
    EXPECT_EQ(trainer->call.Peers().size(), 2u);
    EXPECT_EQ(trainee->call.Peers().size(), 2u);
    EXPECT_THAT(stranger.received, testing::IsEmpty());
}

// An eavesdropper who records a member's join gains nothing by sending it on a socket of its own.
TEST_F(CallProgramTest, AProofHoldsOnlyOnTheSocketItWasMadeFor) {
    const auto trainer = Join(Settings(0));
    Signaler member(queue, CallUrl());
    const CallMessage recorded = member.Join();
    Signaler eavesdropper(queue, CallUrl());
    eavesdropper.Await(Type::Challenge);
    eavesdropper.Send(recorded);
    EXPECT_EQ(eavesdropper.Await(Type::Refused).reason, "the account's key was not proven");

    member.Send(recorded);
    const CallMessage joined = member.Await(Type::Joined);
    ASSERT_EQ(joined.members->size(), 1u);
    member.Send({.type = Type::Offer, .peer = joined.members->front().peer, .sdp = ForeignDescription("actpass", 109)});
    EXPECT_EQ(member.Await(Type::Answer).peer, joined.members->front().peer);
}

// The names as webrtcbin and a browser give them, and names that only begin like them.
TEST(MediaSectionName, RenamesTheSectionInItsNameAndItsBundleAlone) {
    const std::string description =
        "v=0\r\na=group:BUNDLE audio0 audio01\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=mid:audio0\r\n"
        "a=msid:audio0 audio0\r\na=mid:audio01\r\n";
    EXPECT_EQ(MediaSectionName(description), "audio0");
    EXPECT_EQ(RenameMediaSection(description, "audio0", "0"),
              "v=0\r\na=group:BUNDLE 0 audio01\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=mid:0\r\n"
              "a=msid:audio0 audio0\r\na=mid:audio01\r\n");
    EXPECT_EQ(RenameMediaSection("a=group:BUNDLE  0\na=group:BUNDLEX 0\na=mid:0", "0", "audio0"),
              "a=group:BUNDLE  audio0\na=group:BUNDLEX 0\na=mid:audio0");
    EXPECT_EQ(MediaSectionName("v=0\r\nm=audio 9 RTP/AVP 0\r\n"), "");
}

// webrtcbin would give every connection of the process one certificate, and describe a given one wrongly.
TEST(DtlsCertificate, EachIsNewAndDescribedByItsOwnFingerprint) {
    const std::string first = *NewDtlsCertificate(), second = *NewDtlsCertificate();
    const std::string fingerprint = *CertificateFingerprint(first);
    EXPECT_THAT(fingerprint, testing::MatchesRegex("sha-256 [0-9A-F]{2}(:[0-9A-F]{2}){31}"));
    EXPECT_NE(fingerprint, *CertificateFingerprint(second));
    EXPECT_FALSE(CertificateFingerprint("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n"));
    EXPECT_EQ(WithFingerprint("v=0\r\na=fingerprint:sha-256 00:01\r\na=setup:actpass\r\n", fingerprint),
              "v=0\r\na=fingerprint:" + fingerprint + "\r\na=setup:actpass\r\n");
}

TEST(Ice, NamesServersAndKeepsLoopbackCallsOnLoopback) {
    EXPECT_EQ(*IceServerUri({"stun:stun.example:3478"}), "stun://stun.example:3478");
    EXPECT_EQ(*IceServerUri({"turns:relay.example?transport=tcp", "17:ann", "a/b@c"}),
              "turns://17%3Aann:a%2Fb%40c@relay.example?transport=tcp");
    EXPECT_FALSE(IceServerUri({"relay.example:3478"}));

    EXPECT_EQ(IceLocalAddress({.signalingUrl = "ws://[::1]:80/call"}), "127.0.0.1");
    EXPECT_EQ(IceLocalAddress({.signalingUrl = "wss://127.example/call"}), "");
    EXPECT_EQ(IceLocalAddress({.signalingUrl = "ws://localhost/call", .localAddress = "192.0.2.1"}), "192.0.2.1");
}

TEST(DeviceCamera, ShowsFramesAndToleratesAMissingDevice) {
    const MainQueue queue;
    const MediaThread thread(queue);
    const DeviceCamera missing(thread, {.path = "/dev/no-such-camera"});
    const DeviceCamera bars(thread, {.source = "videotestsrc"});
    bool listed = false;
    ListCameras(thread, bars, [&](const auto&) { listed = true; });
    ASSERT_TRUE(PumpUntil(queue, [&] { return listed && bars.Picture()->Revision() >= 3; }));

    const Bitmap& picture = *std::get<std::shared_ptr<const Bitmap>>(bars.Picture()->GetContent());
    const std::uint8_t* blueBar = picture.At(picture.width - 1, 0);
    EXPECT_TRUE(blueBar[0] < 30 && blueBar[2] > 220);
    EXPECT_FALSE(missing.Picture()->HasContent());
}

}  // namespace
}  // namespace orvale

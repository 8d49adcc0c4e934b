// A trainer and trainees as separate programs, on real sockets.

#include <gmock/gmock.h>

#include <atomic>
#include <csignal>
#include <list>
#include <thread>

#include "classroom/messages/msg_type.h"
#include "platform/image/image_codec.h"
#include "platform/lan/lan_client.h"
#include "platform/lan/lan_discovery.h"
#include "platform/lan/lan_handshake.h"
#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "tests/e2e/driven_device.h"
#include "tests/e2e/lan_devices.h"
#include "tests/support/cloud_fixture.h"
#include "tests/support/free_port.h"
#include "tests/support/lan_flooder.h"
#include "tests/support/lan_intruder.h"
#include "tests/support/lan_strangers.h"
#include "tests/support/local_room_server.h"
#include "tests/support/pump.h"
#include "tests/support/required.h"
#include "tests/support/room_flooder.h"
#include "tests/support/screen.h"

namespace orvale {
namespace {

class Classroom : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override { trainer = &AddTrainer(); }

    // A step often fails on one device for a reason that shows on another.
    void TearDown() override {
        if (!HasFailure()) return;
        for (DrivenDevice& device : devices) {
            if (device.Do("texts")) fmt::print("--- A device shows:\n{}{}", device.Output(), device.Errors());
        }
    }

    bool OverLan() const { return GetParam() == "lan"; }

    DrivenDevice& AddTrainer() {
        DrivenDevice& device = Start("controller");
        if (!OverLan()) device.Begin(SignIn("trainer") + "wait-scene RoomHost");
        EXPECT_TRUE(device.Do("wait-text 接続中"));
        return device;
    }

    // All that were added are in once the trainer lists them.
    DrivenDevice& AddTrainee(const std::string& name) {
        DrivenDevice& device = Start("trainee");
        device.Begin(SignIn(name) + (OverLan() ? "" : "wait-text 集合研修に接続しますか\nclick <はい>\n") +
                     "wait-text 集合研修モードです\nrun 4");
        return device;
    }

    testing::AssertionResult Joined(DrivenDevice& trainee, const std::string& name) {
        const testing::AssertionResult inGroup = trainee.Do("");
        return inGroup ? trainer->Do("wait-text " + name) : inGroup;
    }

    testing::AssertionResult Everyone(std::initializer_list<DrivenDevice*> trainees, const std::string& steps) {
        for (DrivenDevice* trainee : trainees) {
            if (auto done = trainee->Do(steps); !done) return done;
        }
        return testing::AssertionSuccess();
    }

    // Whether the view stays as it is for a second of the application's time.
    bool StandsStill(DrivenDevice& trainee) {
        const std::string before = folder / "before.png";
        const std::string after = folder / "after.png";
        EXPECT_TRUE(trainee.Do(fmt::format("screenshot {}\nrun 1\nscreenshot {}", before, after)));
        return Required(ReadFile(before)) == Required(ReadFile(after));
    }

    bool SoonStandsStill(DrivenDevice& trainee, bool still) {
        for (int looks = 0; looks < 20; ++looks) {
            if (StandsStill(trainee) == still) return true;
        }
        return false;
    }

    // Whether the view shows the colour at the point where the trainee looks ahead, within a minute.
    bool SeesAhead(DrivenDevice& trainee, Color colour) {
        const std::filesystem::path view = folder / "view.png";
        for (int looks = 0; looks < 60; ++looks) {
            EXPECT_TRUE(trainee.Do(fmt::format("look 0 0\nrun 1\nscreenshot {}", view.string())));
            const Result<Bitmap> shown = DecodeImage(Required(ReadFile(view)));
            if (shown && Resembles(PixelAt(*shown, 600, 330), colour)) return true;
        }
        return false;
    }

    const int lanPort = FreeUdpPort();
    TemporaryFolder folder;
    bool toneCalls = false;
    CloudFixture cloud;
    LocalRoomServer rooms;
    std::list<DrivenDevice> devices;
    DrivenDevice* trainer = nullptr;

private:
    static constexpr int kSpeed = 2;

    static std::string SignIn(const std::string& name) {
        return fmt::format("type userId {}\ntype password {}\ntype deviceId {}\nclick signinButton\n",
                           CloudFixture::kUser, CloudFixture::kPassword, name);
    }

    DrivenDevice& Start(const std::string& role) {
        const std::filesystem::path file = folder / fmt::format("device-{}.toml", devices.size());
        const std::filesystem::path state = folder / fmt::format("state-{}", devices.size());
        cloud.SetUpDevice(file, {.role = role,
                                 .transport = GetParam(),
                                 .storageRoot = folder / fmt::format("storage-{}", devices.size()),
                                 .roomUrl = rooms.RoomsUrl(),
                                 .roomAppId = LocalRoomServer::kAppId,
                                 .lanPort = lanPort,
                                 .discoveryPort = discoveryPort,
                                 .stateFolder = state / "orvale",
                                 .secrets = ProtectedStorage::Backing::File});
        // A trainee gives the host three seconds of its own, faster, time to be heard.
        std::string text = Required(ReadTextFile(file)) + "discovery_interval = 50\n";
        if (toneCalls) {
            text = ReplaceAll(text, "[call]", "[call]\nmicrophone = 'tone'\nspeaker = 'tap'\nprocessing = 'none'");
        }
        EXPECT_TRUE(WriteFile(file, text));
        return devices.emplace_back(file, kSpeed, ChildProcess::Environment{{"XDG_STATE_HOME", state.string()}});
    }

    const int discoveryPort = FreeUdpPort();
};

INSTANTIATE_TEST_SUITE_P(, Classroom, testing::Values("room", "lan"), [](const auto& info) { return info.param; });

TEST_P(Classroom, StartsJumpsAndQuitsWithTheStatusesInOrder) {
    cloud.PublishSamples({"quiz"});
    DrivenDevice& trainee = AddTrainee("seat-1");
    ASSERT_TRUE(Joined(trainee, "seat-1"));

    ASSERT_TRUE(trainer->Do(R"(
        send 60 start,quiz
        wait-message 69 false
        wait-message 73 Training,ContentsDownloading
        wait-message 73 Download,6:6
        wait-message 69 true
        wait-message 73 Training,ContentsPlayWaiting)"));
    ASSERT_TRUE(trainee.Do("run 3\nwait-text 再生準備完了：待機中 0"));
    ASSERT_TRUE(trainer->Do(R"(
        send 66 true
        wait-message 66 true
        wait-message 73 Training,ContentsPlaying
        wait-text seat-1:再生中)"));
    ASSERT_TRUE(trainee.Do("wait-text はじめる"));

    ASSERT_TRUE(trainer->Do("send 50 1"));
    ASSERT_TRUE(trainee.Do("wait-text 終了する"));

    trainee.Begin("wait-text シナリオが終了しました\nwait-scene Deze_pre_input\nwait-text 集合研修モードです");
    ASSERT_TRUE(trainer->Do(R"(
        send 49
        wait-message 66 false
        wait-message 69 true
        wait-message 73 Training,Waiting)"));
    ASSERT_TRUE(trainee.Do(""));

    // The forced end must leave nothing behind that spoils the next scenario.
    ASSERT_TRUE(trainer->Do("send 60 start,quiz\nwait-message 73 ContentsPlayWaiting\nsend 66 true"));
    ASSERT_TRUE(trainee.Do("click はじめる\nwait-text 第1問"));

    ASSERT_TRUE(trainer->Do("send 48\nwait-text \"0 名\""));
    if (OverLan()) {
        EXPECT_FALSE(trainee.WaitForOutput("anything more"));
        EXPECT_EQ(trainee.Wait(), 0);
    } else {
        EXPECT_TRUE(trainee.Do("wait-text 自習モードです"));
    }
}

TEST_P(Classroom, ChangesQualityAndPausesEveryTrainee) {
    cloud.PublishSamples({"panorama"});
    DrivenDevice& first = AddTrainee("seat-1");
    DrivenDevice& second = AddTrainee("seat-2");
    ASSERT_TRUE(Joined(first, "seat-1"));
    ASSERT_TRUE(Joined(second, "seat-2"));

    ASSERT_TRUE(trainer->Do("send 77 Qlow\nsend 83 flg,false\nsend 60 start,panorama"));
    ASSERT_TRUE(Everyone({&first, &second}, "wait-text 再生準備完了：待機中"));
    ASSERT_TRUE(trainer->Do("send 66 true"));
    ASSERT_TRUE(Everyone({&first, &second}, "wait-scene Deze"));
    ASSERT_TRUE(Everyone({&first, &second}, "run 1"));
    ASSERT_TRUE(SoonStandsStill(first, false));
    ASSERT_TRUE(SoonStandsStill(second, false));

    ASSERT_TRUE(trainer->Do("send 67 pause"));
    EXPECT_TRUE(SoonStandsStill(first, true));
    EXPECT_TRUE(SoonStandsStill(second, true));
    ASSERT_TRUE(Everyone({&first, &second}, "wait-scene Deze 0"));
    ASSERT_TRUE(trainer->Do("send 67 play"));
    EXPECT_TRUE(SoonStandsStill(first, false));

    std::vector<std::string> playlists;
    for (const cloud::Received& request : cloud.Requests()) {
        if (request.subject.ends_with(".m3u8")) playlists.push_back(request.subject);
    }
    ASSERT_FALSE(playlists.empty());
    for (const std::string& playlist : playlists) EXPECT_TRUE(Contains(playlist, "low")) << playlist;
}

TEST_P(Classroom, PreDownloadsAndDeletes) {
    cloud.Publish(SmallScenario("s1"));
    cloud.Publish(SmallScenario("s2"));
    DrivenDevice& trainee = AddTrainee("seat-1");
    ASSERT_TRUE(Joined(trainee, "seat-1"));

    ASSERT_TRUE(trainer->Do(R"(
        send 76 start_select:NoCategory/s2
        wait-message 73 Training,ContentsDownloading
        wait-message 73 Training,Waiting
        wait-message 73 Download,
        wait-message 73 HaveContent,NoCategory/s1*notDL:NoCategory/s2*)"));
    ASSERT_TRUE(trainee.Do("wait-text ダウンロードが完了しました"));
    ASSERT_TRUE(trainer->Do(R"(
        send 76 dialog_close
        send 76 delete_select:NoCategory/s2
        wait-message 73 Delete,
        wait-message 73 HaveContent,NoCategory/s1*notDL:NoCategory/s2*notDL)"));
}

// A stopped process is as silent as a headset out of range.
TEST_P(Classroom, ATraineeThatWasCutOffComesBack) {
    cloud.Publish(SmallScenario("s1"));
    DrivenDevice& trainee = AddTrainee("seat-1");
    ASSERT_TRUE(Joined(trainee, "seat-1"));

    trainee.Signal(SIGSTOP);
    const testing::AssertionResult missed = trainer->Do("wait-text \"0 名\" 60");
    trainee.Signal(SIGCONT);
    ASSERT_TRUE(missed);

    ASSERT_TRUE(trainer->Do("wait-text seat-1 60\nsend 60 start,s1\nwait-message 73 Training,ContentsPlayWaiting"));
}

// A member that sends 100 KB messages as fast as it can is cut off, and the trainer and trainee go on.
TEST_P(Classroom, AFlooderIsCutOffWhileTheClassGoesOn) {
    cloud.Publish(SmallScenario("s1"));
    DrivenDevice& trainee = AddTrainee("seat-1");
    ASSERT_TRUE(Joined(trainee, "seat-1"));

    const MainQueue queue;
    if (OverLan()) {
        ASSERT_TRUE(FloodLanHost(queue, "127.0.0.1", lanPort));
        ASSERT_TRUE(trainer->Do("run 1"));
        EXPECT_TRUE(Contains(trainer->Errors(), ": it sends more bytes a second than it may")) << trainer->Errors();
    } else {
        const RoomFlooder flooder(rooms.ClientSettings(), CloudFixture::kUser);
        ASSERT_TRUE(PumpUntil(queue, [&] { return flooder.Ending().has_value(); }));
        EXPECT_TRUE(flooder.Entered());
        EXPECT_EQ(flooder.Ending()->reason, "it sends more bytes a second than it may");
    }
    ASSERT_TRUE(trainer->Do("wait-text seat-1\nsend 60 start,s1\nwait-message 73 Training,ContentsPlayWaiting"));
    ASSERT_TRUE(trainee.Do("wait-text 再生準備完了：待機中"));
}

// A console, trainees and intruders that meet on the LAN's ports of loopback.
class LanIntrusion : public testing::Test, public LanDevices {
protected:
    std::unique_ptr<LanDiscovery> Forge() const {
        auto forged = std::make_unique<LanDiscovery>(MainQueue());
        EXPECT_TRUE(forged->StartAnnouncing(Discovery()));
        return forged;
    }
};

// An intruder on the LAN announces itself as the console does and waits with an ENet host of its own, where it
// commands whoever connects and finishes the handshake under a guessed password. The trainee that it lures gives it
// nothing but its nonce and share, which fit every password alike, obeys nothing, and joins the real console.
TEST_F(LanIntrusion, AForgedHostGetsNothingAndTheTraineeJoinsTheRealConsole) {
    std::vector<std::pair<std::uint16_t, Bytes>> intruderHeard;
    std::optional<DrivenDevice> trainee;
    {
        const auto intruder = LanIntruder::Host(lanPort);
        ASSERT_TRUE(intruder);
        const auto forged = Forge();
        std::atomic<bool> done = false;
        std::jthread commanding([&] {
            const std::vector<std::pair<std::uint16_t, Bytes>> commands = {
                {static_cast<int>(MsgType::ApplicationQuit), {}}, {static_cast<int>(MsgType::Disconnect), {}}};
            while (!done && intruder->PoseAsHost(commands)) {
            }
        });
        trainee.emplace(Configure("trainee"), 2, Folders("trainee"));
        ASSERT_TRUE(trainee->Do(SignIn(CloudFixture::kPassword) + "\nwait-text 認証に失敗"));
        done = true;
        commanding.join();
        intruderHeard = intruder->received;
    }
    ASSERT_EQ(intruderHeard.size(), 1u);
    EXPECT_EQ(intruderHeard.front().first, LanHandshake::kTraineeShare);

    // On one machine the intruder and the console share an address, which the trainee avoids for 30 s.
    ASSERT_TRUE(trainee->Do("run 31"));
    DrivenDevice console(Configure("controller"), 2, Folders("controller"));
    ASSERT_TRUE(console.Do("wait-text 接続中"));
    ASSERT_TRUE(trainee->Do("click signinButton\nwait-text 集合研修モードです"));
    EXPECT_TRUE(console.Do("wait-text seat-1"));
}

// A forged announcement that leads to no host at all, or to one that hangs up before the handshake, traps nobody:
// the trainee offers no reconnection to it, and joins the real console afterwards.
class NeverProvenLanHost : public LanIntrusion, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(, NeverProvenLanHost, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "HangsUp" : "IsNotThere"; });

TEST_P(NeverProvenLanHost, IsLeftAndTheTraineeJoinsTheRealConsole) {
    std::optional<DrivenDevice> trainee;
    {
        const auto intruder = GetParam() ? LanIntruder::Host(lanPort) : nullptr;
        const auto forged = Forge();
        std::atomic<bool> done = false;
        std::jthread hangingUp([&] {
            while (!done && intruder && intruder->HangUp()) {
            }
        });
        trainee.emplace(Configure("trainee"), 2, Folders("trainee"));
        ASSERT_TRUE(trainee->Do(SignIn(CloudFixture::kPassword) + "\nwait-text 認証に失敗"));
        done = true;
        hangingUp.join();
        if (intruder) EXPECT_GT(intruder->hungUp, 0);
    }
    // A connect that nobody answers takes a few seconds to fail.
    const auto refused = [&] {
        return TextLogHas("trainee", "LANの研修ホストに接続できません : アドレス=[::ffff:127.0.0.1]");
    };
    for (int second = 0; second < 20 && !refused(); ++second) ASSERT_TRUE(trainee->Do("run 1"));
    EXPECT_TRUE(refused());

    ASSERT_TRUE(trainee->Do("run 31"));
    DrivenDevice console(Configure("controller"), 2, Folders("controller"));
    ASSERT_TRUE(console.Do("wait-text 接続中"));
    // A refusal that came after the sign-in gave up left the trainee listening, and it joins by itself.
    ASSERT_TRUE(
        trainee->Do(GetParam() ? "click signinButton\nwait-text 集合研修モードです" : "wait-text 集合研修モードです"));
    EXPECT_TRUE(console.Do("wait-text seat-1"));
}

// A trainee that signs in with another password than the console's is refused, is told so at sign-in, and each
// side's text log says why; the corrected password joins at once.
TEST_F(LanIntrusion, AWrongPasswordIsRefusedAndLoggedOnBothSides) {
    DrivenDevice console(Configure("controller"), 2, Folders("controller"));
    ASSERT_TRUE(console.Do("wait-text 接続中"));
    DrivenDevice trainee(Configure("trainee"), 2, Folders("trainee"));
    ASSERT_TRUE(trainee.Do(SignIn("a-guess") + "\nwait-text 認証に失敗"));
    EXPECT_TRUE(TextLogHas("trainee",
                           "LANの研修ホストに接続できません : アドレス=[::ffff:127.0.0.1] : 理由=[the host "
                           "did not prove the classroom key]"));
    EXPECT_TRUE(console.Do("run 1"));
    EXPECT_TRUE(TextLogHas("controller",
                           "LANの受講端末を切断しました : アドレス=[::ffff:127.0.0.1] : 理由=[the "
                           "client hung up before it proved the classroom key]"));
    EXPECT_FALSE(TextLogHas("trainee", "a-guess") || TextLogHas("controller", "a-guess"));

    ASSERT_TRUE(trainee.Do(
        fmt::format("type password {}\nclick signinButton\nwait-text 集合研修モードです", CloudFixture::kPassword)));
    EXPECT_TRUE(console.Do("wait-text seat-1"));
}

// A console as a trainer installs it: its configuration names the account, and nothing has stored its password.
class NewConsole : public LanIntrusion {
protected:
    // Every device of the test shares one address, so the trainees that keep the old password after a change must not
    // use up the share of failed proofs that the one with the new password needs too.
    NewConsole() : file(Configure("controller")) {
        std::filesystem::remove_all(folder / "controller-state");
        EXPECT_TRUE(WriteFile(file, Required(ReadTextFile(file)) + "failed_proofs_per_address = 1000\n"));
    }

    DrivenDevice Start() const { return {file, 2, Folders("controller")}; }

    // Nowhere in the clear: neither in what the programs said nor in any file of the console's.
    bool Leaked(const std::string& password, std::initializer_list<const ChildProcess*> programs) const {
        for (const ChildProcess* program : programs) {
            if ((program->Output() + program->Errors()).find(password) != std::string::npos) return true;
        }
        for (const char* kept : {"controller", "controller-state"}) {
            if (!std::filesystem::exists(folder / kept)) continue;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / kept)) {
                if (entry.is_regular_file() &&
                    ReadTextFile(entry.path()).ValueOr("").find(password) != std::string::npos)
                    return true;
            }
        }
        return false;
    }

    testing::AssertionResult Joins(DrivenDevice& console, const std::string& name, const std::string& password) {
        DrivenDevice& trainee = trainees.emplace_back(Configure("trainee", name), 2, Folders(name));
        const std::string signIn = fmt::format("type userId {}\ntype password {}\ntype deviceId {}\nclick signinButton",
                                               CloudFixture::kUser, password, name);
        if (auto joined = trainee.Do(signIn + "\nwait-text 集合研修モードです"); !joined) return joined;
        return console.Do("wait-text " + name);
    }

    const std::filesystem::path file;
    std::list<DrivenDevice> trainees;
};

TEST_F(NewConsole, AsksForItsPasswordAdmitsNobodyMeanwhileAndKeepsWhatWasEntered) {
    {
        DrivenDevice console = Start();
        // The form shows the configuration's account, and the header says why nobody can join yet.
        ASSERT_TRUE(console.Do(fmt::format("wait-text 未設定\nwait-text {}\nrun 2", CloudFixture::kUser)));
        ASSERT_TRUE(console.Do("texts"));
        EXPECT_THAT(console.Output(), testing::Not(testing::HasSubstr("接続中")));
        ASSERT_TRUE(
            console.Do(fmt::format("type password {}\nclick SigninButton\nwait-text 接続中", CloudFixture::kPassword)));
        ASSERT_TRUE(Joins(console, "seat-1", CloudFixture::kPassword));
        EXPECT_EQ(console.Wait(), 0);
        EXPECT_FALSE(Leaked(CloudFixture::kPassword, {&console}));
    }
    // The next start hosts at once, and the trainee that was cut off comes back by itself.
    DrivenDevice console = Start();
    ASSERT_TRUE(console.Do("wait-text 接続中\nwait-text seat-1"));
    ASSERT_TRUE(console.Do("texts"));
    EXPECT_THAT(console.Output(), testing::Not(testing::HasSubstr("未設定")));
}

TEST_F(NewConsole, ChangesItsPasswordOrLeavesItAsItWas) {
    DrivenDevice console = Start();
    ASSERT_TRUE(console.Do(fmt::format("wait-text 未設定\ntype password {}\nclick SigninButton\nwait-text 接続中",
                                       CloudFixture::kPassword)));
    ASSERT_TRUE(Joins(console, "seat-1", CloudFixture::kPassword));

    // Cancelled, the change leaves the class as it is.
    ASSERT_TRUE(
        console.Do("click ChangeAccount\nwait-text キャンセル\ntype password unused\nclick CancelButton\nrun 2"));
    ASSERT_TRUE(console.Do("wait-text \"1 名\""));

    // A new password drops those who joined under the old one, and admits whoever signs in with it.
    const std::string changed = "a-new-class-password";
    ASSERT_TRUE(console.Do(fmt::format(
        "click ChangeAccount\ntype password {}\nclick SigninButton\nwait-text 接続中\nwait-text \"0 名\"", changed)));
    ASSERT_TRUE(Joins(console, "seat-2", changed));
    EXPECT_FALSE(Leaked(changed, {&console}));
}

// A password that cannot be stored still lets the console host under it, and the form says that the next start will
// ask for it again.
TEST_F(NewConsole, SaysOnItsScreenWhenItCannotStoreThePassword) {
    std::filesystem::create_directories(folder / "controller-state" / "orvale" / "protected.bin");
    DrivenDevice console = Start();
    ASSERT_TRUE(console.Do(fmt::format("wait-text 未設定\ntype password {}\nclick SigninButton\nwait-text 保存に失敗",
                                       CloudFixture::kPassword)));
    ASSERT_TRUE(Joins(console, "seat-1", CloudFixture::kPassword));
    ASSERT_TRUE(console.Do("click CancelButton\nrun 2\ntexts"));
    EXPECT_THAT(console.Output(), testing::Not(testing::HasSubstr("保存に失敗")));
}

// Many consoles are set up from a script, which pipes the password in.
TEST_F(NewConsole, StoresAPasswordFromStandardInputThatTheNextStartHostsUnder) {
    const std::string password = "piped-class-password";
    ChildProcess setUp({BuiltProgram("orvale"), "--config", file, "--store-lan-password"}, Folders("controller"));
    setUp.Write(password + "\n");
    ASSERT_EQ(setUp.Wait(), 0) << setUp.Errors();

    DrivenDevice console = Start();
    ASSERT_TRUE(console.Do("wait-text 接続中"));
    ASSERT_TRUE(Joins(console, "seat-1", password));
    EXPECT_FALSE(Leaked(password, {&setUp, &console}));
}

// One who recorded a whole exchange between a trainee and a console plays the trainee's half of it to the console:
// the console's nonce is new, so the recorded confirmation fails there, and the console says so and admits nobody.
TEST_F(LanIntrusion, AReplayedExchangeIsRefusedByTheConsole) {
    DrivenDevice console(Configure("controller"), 2, Folders("controller"));
    ASSERT_TRUE(console.Do("wait-text 接続中"));
    const RecordedLanExchange recorded;
    const auto intruder = LanIntruder::Client(lanPort);
    ASSERT_TRUE(intruder);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!intruder->WasDropped() && std::chrono::steady_clock::now() < deadline) intruder->Replay(recorded);
    EXPECT_TRUE(intruder->WasDropped());
    ASSERT_EQ(intruder->received.size(), 2u);
    EXPECT_EQ(intruder->received.back().first, LanHandshake::kHostShare);
    EXPECT_TRUE(console.Do("run 1"));
    EXPECT_TRUE(TextLogHas("controller",
                           "LANの受講端末を切断しました : アドレス=[::ffff:127.0.0.1] : 理由=[the "
                           "client did not prove the classroom key]"));
}

std::size_t Occurrences(std::string_view text, std::string_view piece) {
    return Split(text, piece).size() - 1;
}

// One socket of a stranger's holds every connection that the console lets it have, and proves the key on none: a
// trainee joins all the same, and the console tells of the stranger on its screen and in a line of its log.
TEST_F(LanIntrusion, AStrangerWhoHogsTheConsoleKeepsNoTraineeOut) {
    DrivenDevice console(Configure("controller"), 2, Folders("controller"));
    ASSERT_TRUE(console.Do("wait-text 接続中"));
    const LanHog hog(lanPort, "127.0.0.2");
    ASSERT_TRUE(PumpUntil(MainQueue(), [&] { return hog.Accepted() >= 2; }));
    DrivenDevice trainee(Configure("trainee"), 2, Folders("trainee"));
    ASSERT_TRUE(trainee.Do(SignIn(CloudFixture::kPassword)));
    EXPECT_TRUE(console.Do("wait-text seat-1 10\nwait-text 127.0.0.2"));
    EXPECT_EQ(Occurrences(TextLog("controller"), "アドレス=[::ffff:127.0.0.2]"), 1);
}

// One socket of a stranger's asks for a new connection a hundred times a second and never answers the console, which
// would otherwise keep every connection it has waiting for an answer: a trainee joins within seconds all the same.
TEST_F(LanIntrusion, AStrangerWhoNeverAnswersTheConnectKeepsNoTraineeOut) {
    DrivenDevice console(Configure("controller"), 2, Folders("controller"));
    ASSERT_TRUE(console.Do("wait-text 接続中"));
    const LanHalfOpener stranger(lanPort, "127.0.0.3", 100);
    // Long enough for the requests to outnumber every connection that the console keeps.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    DrivenDevice trainee(Configure("trainee"), 2, Folders("trainee"));
    ASSERT_TRUE(trainee.Do(SignIn(CloudFixture::kPassword)));
    EXPECT_TRUE(console.Do("wait-text seat-1 10"));
    EXPECT_GT(stranger.Sent(), 200);
}

// A client that fails the proof and comes back at once, over and over, grows the console's log by a line. After its
// first few guesses the console turns it away before the handshake, where it could test no guess, for a while that
// grows with each further failure.
TEST_F(LanIntrusion, AClientThatFailsTheProofOverAndOverBarelyGrowsTheLog) {
    DrivenDevice console(Configure("controller"), 2, Folders("controller"));
    ASSERT_TRUE(console.Do("wait-text 接続中"));
    const std::size_t before = TextLog("controller").size();
    const MainQueue queue;
    LanClient guessing(queue);
    guessing.SetKey(AccountKey::Derive(CloudFixture::kUser, "a guess"));
    int refusals = 0;
    int guesses = 0;
    guessing.onRefused.Subscribe([&](const LanConnection&, const std::string& reason) {
        ++refusals;
        // The console's confirmation came and did not verify: one guess tested.
        guesses += reason == "the host did not prove the classroom key";
        guessing.Connect("127.0.0.1", lanPort);
    });
    const auto started = std::chrono::steady_clock::now();
    guessing.Connect("127.0.0.1", lanPort);
    ASSERT_TRUE(PumpUntil(queue, [&] { return refusals >= 200; }));
    const double minutes =
        std::chrono::duration<double, std::ratio<60>>(std::chrono::steady_clock::now() - started).count();
    // Five, and one more each time a cooling of 5 s, then 10 s, and so on, ends.
    EXPECT_GE(guesses, 5);
    EXPECT_LE(guesses, 5 + static_cast<int>(minutes * 60 / 5) + 1) << minutes;
    ASSERT_TRUE(console.Do("run 1"));
    const std::string grown = TextLog("controller").substr(before);
    EXPECT_EQ(Occurrences(grown, "\n"), 1) << grown;
    EXPECT_THAT(grown, testing::HasSubstr("理由=[the client hung up before it proved the classroom key]"));
}

// Announcements of hosts where nothing listens, once a second from one address or fifty times a second from each of
// twenty, or of three hundred, more than a trainee keeps in mind, keep no trainee from the real console.
struct Forgery {
    int addresses;
    int perSecond;
};

class ForgedLanAnnouncements : public LanIntrusion, public testing::WithParamInterface<Forgery> {};
INSTANTIATE_TEST_SUITE_P(, ForgedLanAnnouncements, testing::Values(Forgery{1, 1}, Forgery{20, 50}, Forgery{300, 50}),
                         [](const auto& info) { return fmt::format("From{}Addresses", info.param.addresses); });

TEST_P(ForgedLanAnnouncements, KeepNoTraineeFromTheRealConsole) {
    const ForgedAnnouncements forged(Discovery(), GetParam().addresses, GetParam().perSecond);
    DrivenDevice console(Configure("controller"), 2, Folders("controller"));
    ASSERT_TRUE(console.Do("wait-text 接続中"));
    DrivenDevice trainee(Configure("trainee"), 2, Folders("trainee"));
    ASSERT_TRUE(trainee.Do(SignIn(CloudFixture::kPassword)));
    EXPECT_TRUE(console.Do("wait-text seat-1 30"));
}

// With devices that speak a tone and keep what they hear.
class SharingClassroom : public Classroom {
protected:
    SharingClassroom() { toneCalls = true; }
};
INSTANTIATE_TEST_SUITE_P(, SharingClassroom, testing::Values("room", "lan"),
                         [](const auto& info) { return info.param; });

TEST_P(SharingClassroom, ViewsProjectionAnswersAndVoicesCrossBetweenThePrograms) {
    DrivenDevice& trainee = AddTrainee("seat-1");
    ASSERT_TRUE(Joined(trainee, "seat-1"));
    // The operator console enlarges a view with a double click; the room's host has only the message.
    const std::string zoom = OverLan() ? "double-click Cell_0" : "send 58 1";
    ASSERT_TRUE(trainer->Do("wait-picture 128 60\n" + zoom + "\nwait-picture 512 60"));

    constexpr Color kSlide = Color::Hex(0x20C060);
    Bitmap slide = Bitmap::Blank(320, 180);
    for (std::size_t i = 0; i < slide.pixels.size(); i += 4) {
        std::ranges::copy(Bytes{0x20, 0xC0, 0x60, 0xFF}, &slide.pixels[i]);
    }
    ASSERT_TRUE(WriteFile(folder / "slide.png", Required(EncodePng(slide))));
    ASSERT_TRUE(trainer->Do(fmt::format("project {}\nsend 91 send/true/fixed/0", (folder / "slide.png").string())));
    EXPECT_TRUE(SeesAhead(trainee, kSlide));

    ASSERT_TRUE(trainer->Do("send 85 panel,true"));
    ASSERT_TRUE(trainee.Do("click HandButton"));
    ASSERT_TRUE(trainer->Do("wait-message 84 emote,Hand,true\nsend 87 gazeStart,true"));
    ASSERT_TRUE(trainee.Do("look 0 0\nrun 10"));
    ASSERT_TRUE(trainer->Do("wait-message 86 gazeShow,0.7071"));

    ASSERT_TRUE(trainer->Do("call lesson\nsend 85 call,start,LESSON"));
    ASSERT_TRUE(trainee.Do("wait-voice 60"));
    ASSERT_TRUE(trainer->Do("send 85 mute,false\nwait-voice 60"));
}

class RoomClassroom : public Classroom {};
INSTANTIATE_TEST_SUITE_P(, RoomClassroom, testing::Values("room"), [](const auto& info) { return info.param; });

TEST_P(RoomClassroom, ASecondTrainerTakesOverAndTraineesFallBackWhenItLeaves) {
    cloud.Publish(SmallScenario("s1"));
    DrivenDevice& trainee = AddTrainee("seat-1");
    ASSERT_TRUE(Joined(trainee, "seat-1"));

    DrivenDevice& heir = AddTrainer();
    ASSERT_TRUE(heir.Do("wait-text 既にホストが存在しています\nclick 入室"));
    ASSERT_TRUE(trainer->Do("wait-text 別の場所で同アカウント\nwait-text 未接続"));
    ASSERT_TRUE(trainee.Do("run 1\nwait-text 集合研修モードです 0"));
    ASSERT_TRUE(heir.Do("wait-text seat-1\nsend 76 start\nwait-message 73 Content,Waiting\nsend 76 dialog_close"));

    EXPECT_EQ(heir.Wait(), 0);
    EXPECT_TRUE(trainee.Do("wait-text 自習モードです"));
}

// A stranger with the application id, which every install holds, who comes before the trainer and calls itself one.
class SquattedClassroom : public Classroom {
protected:
    void SetUp() override {
        RoomServiceSettings settings = rooms.ClientSettings();
        settings.key = AccountKey::Derive(CloudFixture::kUser, "a guess");
        squatter.SetLocalProperties({{"IsServer", true}});
        squatter.onReady.Subscribe(squatter, [this] { squatter.CreateRoom(CloudFixture::kUser); });
        squatter.onEvent.Subscribe([this](const RoomEvent& event) { heard.push_back(event.code); });
        squatter.Connect(settings);
        ASSERT_TRUE(PumpUntil(queue, [this] { return squatter.InRoom(); }));
        Classroom::SetUp();
    }

    MainQueue queue;
    RoomClient squatter{queue};
    std::vector<int> heard;
};
INSTANTIATE_TEST_SUITE_P(, SquattedClassroom, testing::Values("room"), [](const auto& info) { return info.param; });

TEST_P(SquattedClassroom, TheStrangerNeitherHearsNorTakesNorKeepsOut) {
    cloud.Publish(SmallScenario("s1"));
    DrivenDevice& trainee = AddTrainee("seat-1");
    ASSERT_TRUE(Joined(trainee, "seat-1"));
    ASSERT_TRUE(trainer->Do("wait-picture 128 60"));

    // In its own room the take-over request reaches nobody, and the real room keeps it out.
    squatter.SetRoomProperties({{"ChangeHost", squatter.LocalPlayer().actor}});
    squatter.SendToOthers(48, {});
    squatter.LeaveRoom();
    std::optional<RoomRefusal> refusal;
    squatter.onReady.Unsubscribe(squatter);
    squatter.onJoinFailed.Subscribe([&](RoomRefusal why) { refusal = why; });
    ASSERT_TRUE(PumpUntil(queue, [this] { return squatter.State() == RoomClientState::Connected; }));
    squatter.JoinRoom(CloudFixture::kUser);
    ASSERT_TRUE(PumpUntil(queue, [&] { return refusal.has_value(); }));
    EXPECT_EQ(refusal, RoomRefusal::NotFound);

    ASSERT_TRUE(trainer->Do("send 60 start,s1\nwait-message 73 Training,ContentsPlayWaiting\nwait-text seat-1"));
    EXPECT_TRUE(trainee.Do("wait-text 再生準備完了"));
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace orvale

// Whole applications in one room, in one process and on one clock.

#include <gmock/gmock.h>

#include <list>

#include "classroom/network_utility.h"
#include "classroom/room/custom_properties.h"
#include "content/cloud/s3_connection.h"
#include "content/resources/resource_manager.h"
#include "content/storage/path_caller.h"
#include "engine/settings/settings.h"
#include "frontend/debug/debug_mode_manager.h"
#include "frontend/rig/save_camera.h"
#include "platform/call/call_protocol.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"
#include "sharing/call/call_app_manager.h"
#include "sharing/call/call_volume.h"
#include "sharing/capture/camera_capture.h"
#include "sharing/capture/texture_sender.h"
#include "sharing/capture/web_camera_controller.h"
#include "sharing/gaze/gaze_direction.h"
#include "sharing/panel/communication_ui.h"
#include "sharing/pictures/picture_messages.h"
#include "sharing/projection/host_projection_manager.h"
#include "tests/support/cloud_fixture.h"
#include "tests/support/local_room_server.h"
#include "tests/support/required.h"
#include "tests/support/screen.h"
#include "tests/support/test_application.h"

namespace orvale {
namespace {

using testing::Contains;
using testing::FloatEq;

constexpr Color kSlide = Color::Hex(0x20C060);

class SharingClass : public testing::Test {
protected:
    void SetUp() override {
        trainer = &Start("controller", "trainer");
        ASSERT_TRUE(trainer->Drive("wait-scene RoomHost\nwait-text 接続中"));
        trainee = &AddTrainee("seat-1");
    }

    TestApplication& AddTrainee(const std::string& name) {
        TestApplication& app = Start("trainee", name);
        EXPECT_TRUE(
            app.Drive("wait-text 集合研修に接続しますか\nclick <はい>\nwait-text 集合研修モードです\nrun 4\nlook 0 0"));
        EXPECT_TRUE(trainer->Drive("wait-text " + name));
        return app;
    }

    static testing::AssertionResult Until(TestApplication& app, const std::function<bool()>& condition) {
        return Succeeded(app.GetDriver().WaitUntil("the condition", condition));
    }

    // Returns once the trainee has acted on it, with the trainee's world current.
    void Tell(int code, const std::string& text) {
        const Object listener;
        bool arrived = false;
        trainee->GetWorld().MakeCurrent();
        NetworkMessageHandler::Get().OnReceiveMessage.Subscribe(
            listener, [&](const ReceivedMessage& message) { arrived |= static_cast<int>(message.type) == code; });
        ASSERT_TRUE(trainer->Drive(fmt::format("send {} {}", code, text)));
        ASSERT_TRUE(Until(*trainee, [&] { return arrived; }));
    }

    void ProjectSlide() {
        Bitmap slide = Bitmap::Blank(320, 180);
        for (std::size_t i = 0; i < slide.pixels.size(); i += 4) {
            std::ranges::copy(Bytes{0x20, 0xC0, 0x60, 0xFF}, &slide.pixels[i]);
        }
        ASSERT_TRUE(WriteFile(folder / "slide.png", Required(EncodePng(slide))));
        ASSERT_TRUE(trainer->Drive("project " + (folder / "slide.png").string()));
    }

    static testing::AssertionResult SeesSlideAt(TestApplication& app, float yaw) {
        EXPECT_TRUE(app.Drive(fmt::format("look {} 0", yaw)));
        return Until(app, [] { return Resembles(PixelAt(TakeScreenshot(), 600, 330), kSlide); });
    }

    void PlayQuiz() {
        ASSERT_TRUE(trainer->Drive("send 60 start,quiz\nwait-message 73 ContentsPlayWaiting 60\nsend 66 true"));
        ASSERT_TRUE(trainee->Drive("wait-text はじめる"));
    }

    TemporaryFolder folder;
    CloudFixture cloud;
    LocalRoomServer rooms;
    std::list<TestApplication> apps;
    TestApplication* trainer = nullptr;
    TestApplication* trainee = nullptr;

private:
    TestApplication& Start(const std::string& role, const std::string& name) {
        const std::filesystem::path file = folder / (name + ".toml");
        cloud.SetUpDevice(
            file,
            {.role = role, .transport = "room", .roomUrl = rooms.RoomsUrl(), .roomAppId = LocalRoomServer::kAppId});
        const std::string devices = "[call]\nmicrophone = 'tone'\nspeaker = 'tap'\nprocessing = 'none'";
        TestApplication& app = apps.emplace_back(ReplaceAll(Required(ReadTextFile(file)), "[call]", devices));
        app.clock.step = 1.0 / 16;
        app.betweenFrames = [this, &app] {
            for (TestApplication& other : apps) {
                if (&other != &app) other.GetWorld().RunFrame();
            }
            app.GetWorld().MakeCurrent();
        };
        EXPECT_TRUE(app.Drive(fmt::format("type userId {}\ntype password {}\ntype deviceId {}\nclick signinButton",
                                          CloudFixture::kUser, CloudFixture::kPassword, name)));
        return app;
    }
};

class SharingLesson : public SharingClass {
protected:
    SharingLesson() { cloud.PublishSamples({"quiz"}); }
};

// The longest run of inaudible samples in what a call hears from now on.
class QuietStretches : public Object {
public:
    explicit QuietStretches(Call& call) {
        call.heard.Subscribe(*this, [this](std::span<const std::int16_t> samples) {
            constexpr int kAudible = 1000;
            for (const int sample : samples) {
                quiet = std::abs(sample) < kAudible ? quiet + 1 : 0;
                longest = std::max(longest, quiet);
            }
            heard += samples.size();
        });
    }

    double HeardSeconds() const { return static_cast<double>(heard) / kCallSampleRate; }
    double LongestSeconds() const { return static_cast<double>(longest) / kCallSampleRate; }

private:
    std::size_t heard = 0;
    std::size_t quiet = 0;
    std::size_t longest = 0;
};

const Bitmap& ViewOnTrainer() {
    const TexturePtr& texture = PictureMessages::Get().networkTexture->GetBinaries().at(0)->GetTexture();
    return *std::get<std::shared_ptr<const Bitmap>>(texture->GetContent());
}

TEST_F(SharingLesson, TheTrainerSeesTheViewLiveInEverySceneAndLargerWhenZoomed) {
    ASSERT_TRUE(trainer->Drive("wait-picture 128\nsend 58 1\nwait-picture 512"));
    PlayQuiz();
    ProjectSlide();
    Tell(91, "send/true/fixed/4");
    ASSERT_TRUE(trainee->Drive("look 180 0"));
    EXPECT_TRUE(Until(*trainer, [] {
        const Bitmap& view = ViewOnTrainer();
        return Resembles(PixelAt(view, view.width * 2 / 5, view.height * 9 / 20), kSlide);
    }));
    EXPECT_TRUE(trainer->Drive("wait-message 92 10,10\nsend 58 -1\nwait-picture 128"));
}

TEST_F(SharingClass, PicturesAreTakenAtTheRateThatTheTrainerAsksFor) {
    const auto picturesIn6Seconds = [this] {
        for (auto* capture : Scenes().FindAll<RenderCameraCaputer>()) capture->GetNode().DestroyNow();
        // Each picture is noticed by the capture that the sender has to make anew for it.
        int count = 0;
        for (int frame = 0; frame < 6 * 16; ++frame) {
            trainee->GetDriver().RunFrame();
            if (auto* capture = Scenes().Find<RenderCameraCaputer>()) {
                ++count;
                capture->GetNode().DestroyNow();
            }
        }
        return count;
    };
    ASSERT_TRUE(trainer->Drive("wait-picture 128"));
    const struct {
        int code;
        const char* text;
        int pictures;
    } orders[] = {{61, "low", 6},  {61, "other", 6}, {61, "false", 0}, {61, "high", 17},
                  {89, "Mini", 0}, {58, "2", 15},    {58, "0", 0}};
    for (const auto& [code, text, pictures] : orders) {
        Tell(code, text);
        // What is left of the previous period varies.
        EXPECT_NEAR(picturesIn6Seconds(), pictures, pictures / 6) << code << " " << text;
    }

    Tell(89, "Default");
    SaveCamera::Instance()->GetHeadObject()->SetActive(false);
    Node::Create("Spare").Add<Camera>();
    EXPECT_EQ(picturesIn6Seconds(), 0) << "with neither rig in use";
}

TEST_F(SharingClass, AFixedProjectionShowsInItsSlotAlsoForALateJoiner) {
    ProjectSlide();
    Tell(91, "send/true/fixed/-2");
    EXPECT_TRUE(SeesSlideAt(*trainee, 0));
    for (const char* malformed : {"send/false", "send/true/fixed", "send/true/fixed/x", "send/true/fixed/3,kind"}) {
        Tell(91, malformed);
        EXPECT_EQ(HostProjectionManager::Instance()->Mode(), ProjectionMode::Fixed);
        EXPECT_EQ(HostProjectionManager::Instance()->Target(), 0);
    }

    // There is no free panel outside the play scene.
    Tell(91, "send/true/fixed/3,send/true/free");
    EXPECT_TRUE(SeesSlideAt(*trainee, -45));
    EXPECT_FALSE(HostProjectionManager::Instance()->Slot(0).Showing());
    ASSERT_TRUE(trainee->Drive("look 0 0"));
    SaveScreenshot("sharing-slot.png");

    ASSERT_TRUE(trainer->Drive("room-property HostProjection send/true/fixed/2"));
    TestApplication& late = AddTrainee("seat-2");
    EXPECT_TRUE(SeesSlideAt(late, 90));

    Settings::Get().TrainingMode = Constants::ClientTrainingMode::Self;
    late.GetDriver().RunFrame();
    EXPECT_EQ(HostProjectionManager::Instance()->Mode(), ProjectionMode::Off);
    EXPECT_FALSE(HostProjectionManager::Instance()->Slot(2).Showing());
}

TEST_F(SharingLesson, AFreeProjectionFollowsTheScenariosLayoutAndTheRoomsWord) {
    PlayQuiz();
    ResourceManager::Get().scenario->freeUnique = {
        .width = 8, .height = 5, .xPos = 1, .yPos = 2, .zPos = 6, .kind = "world", .yRot = 60};
    ProjectSlide();
    ASSERT_TRUE(trainer->Drive("room-property HostProjection kind/fixed,send/true/free"));
    ASSERT_TRUE(SeesSlideAt(*trainee, 70));
    HostProjectionManager& projection = *HostProjectionManager::Instance();
    EXPECT_EQ(projection.FreeImage()->GetNode().Parent()->LocalPosition(), Vec3(2, 1, 6));
    EXPECT_THAT(projection.PanelID(), testing::MatchesRegex("host_projection[0-9a-z]{72}"));
    Tell(85, "panel,true");
    ASSERT_TRUE(trainee->Drive("look 25 0"));
    SaveScreenshot("sharing-free.png");

    Scenes().Find(projection.PanelID())->Destroy();
    EXPECT_TRUE(SeesSlideAt(*trainee, 70));

    ASSERT_TRUE(trainer->Drive("room-property HostProjection send/false/free"));
    Tell(91, "send/false/free");
    EXPECT_TRUE(Until(*trainee, [&] { return !Scenes().Find(projection.PanelID()); }));
}

TEST_F(SharingLesson, OneEmoteIsOnAtATimeAndEveryChangeArrivesOnce) {
    std::vector<std::string> emotes;
    trainer->GetWorld().MakeCurrent();
    const Object listener;
    NetworkMessageHandler::Get().OnReceiveMessage.Subscribe(listener, [&](const ReceivedMessage& message) {
        if (message.type == MsgType::CommunicationEmote) emotes.push_back(message.text);
    });
    Tell(85, "panel,TRUE");
    ASSERT_TRUE(trainee->Drive("wait-text seat-1\nclick AgreeButton\nclick DisagreeButton\nlook 0 0"));
    Tell(85, "emote,Disagree");
    PlayQuiz();
    Tell(85, "panel,true");
    ASSERT_TRUE(trainee->Drive("click HandButton\nclick BigHandButton\nclick AgreeButton\nlook 0 0"));
    Tell(85, "panel,false");
    ASSERT_TRUE(Until(*trainer, [&] { return emotes.size() >= 8; }));
    EXPECT_THAT(emotes, testing::ElementsAre("emote,Agree,true", "emote,Agree,false", "emote,Disagree,true",
                                             "emote,Disagree,false", "emote,Hand,true", "emote,Hand,false",
                                             "emote,Agree,true", "emote,Agree,false"));
}

TEST_F(SharingClass, AHeadHeldStillForThreeSecondsReportsItsDirection) {
    Tell(87, "gazeStart,true");
    const GazeDirection& gaze = *GazeDirection::Instance();
    ASSERT_TRUE(Until(*trainee, [&] { return gaze.GaugeShown(); }));
    ASSERT_TRUE(trainee->Drive("run 2"));
    SaveScreenshot("sharing-gaze.png");
    ASSERT_TRUE(trainee->Drive("look 60 0\nrun 2"));
    EXPECT_TRUE(gaze.MarkerShown());
    ASSERT_TRUE(trainer->Drive("wait-message 86 gazeShow,0.61237"));
    ASSERT_TRUE(Until(*trainee, [&] { return !gaze.MarkerShown(); }));

    Tell(87, "gazeShow,0.5,0.5,-0.5,0.5");
    ASSERT_TRUE(trainee->Drive("run 4"));
    EXPECT_TRUE(gaze.MarkerShown());
    EXPECT_LT(DegreesBetween(Scenes().Find("GazeMarker")->Position(), kRight), 1);
    Tell(88, "");
    EXPECT_TRUE(Until(*trainee, [&] { return !gaze.MarkerShown(); }));
}

TEST_F(SharingClass, TrainerAndTraineeTalkAndCaptureFollowsTheWord) {
    ASSERT_TRUE(trainer->Drive("call lesson"));
    Tell(85, "call,start,LESSON");
    CallAppManager& calls = *CallAppManager::Instance();
    ASSERT_TRUE(trainee->Drive("wait-voice 60"));
    const Call* running = calls.App()->CurrentCall();
    Tell(85, "call,start,lesson");
    EXPECT_EQ(calls.App()->CurrentCall(), running);

    Tell(85, "mute,false");
    EXPECT_EQ(calls.App()->capture, Capture::On);
    ASSERT_TRUE(trainer->Drive("wait-voice 60"));
    // The first muting lets the microphone go in the call as it is, so that the trainer is heard on without a break.
    const Ref<Call> talking = calls.App()->CurrentCall();
    const QuietStretches quiet(*talking);
    Tell(85, "mute,true");
    ASSERT_TRUE(Until(*trainee, [&] { return quiet.HeardSeconds() > 1; }));
    EXPECT_EQ(calls.App()->CurrentCall(), talking.Get());
    EXPECT_EQ(calls.App()->capture, Capture::Off);
    EXPECT_TRUE(CommunicationCall::GetMuteState());
    EXPECT_LT(quiet.LongestSeconds(), 0.25);

    for (const std::string word : {"true", "false", "false"}) {
        Tell(85, "mute," + word);
        EXPECT_EQ(calls.App()->capture, word == "true" ? Capture::Off : Capture::On);
        EXPECT_EQ(CommunicationCall::GetMuteState(), word == "true");
    }
    for (const Capture capture : {Capture::Off, Capture::On}) {
        calls.MuteSetupCallApp(capture);
        EXPECT_EQ(calls.App()->capture, capture);
        EXPECT_TRUE(calls.App()->IsCallActive());
    }
    ASSERT_TRUE(trainer->Drive("wait-voice 60"));
    Tell(85, "panel,true");
    ASSERT_TRUE(trainee->Drive("run 6\nwait-text 通話中\nclick HandButton\nlook 0 0"));
    SaveScreenshot("sharing-panel.png");
    ASSERT_TRUE(trainee->Drive("click MicOnButton\nwait-text ミュート中"));
    EXPECT_TRUE(CommunicationCall::GetMuteState());

    trainee->GetWorld().SetPaused(true);
    EXPECT_FALSE(calls.App());
    trainee->GetWorld().SetPaused(false);
    ASSERT_TRUE(trainee->Drive("wait-voice 60"));
    EXPECT_EQ(calls.App()->capture, Capture::Off);

    const Ref<Call> lost = calls.App()->CurrentCall();
    lost->ended.Raise(Fail("the server is gone"));
    EXPECT_FALSE(lost);
    ASSERT_TRUE(trainee->Drive("wait-voice 60"));
    Tell(85, "call,end");
    EXPECT_FALSE(calls.App());
}

// The lines of today's text log, of the current world, that contain `piece`.
std::size_t TextLogLinesWith(std::string_view piece) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PathCaller::GetTextLog())) {
        for (const std::string& line : Split(ReadTextFile(entry.path()).ValueOr(""), "\n"))
            count += orvale::Contains(line, piece);
    }
    return count;
}

// Every new call would be refused alike, so the trainee waits for the next word instead of asking ten times a second.
TEST_F(SharingClass, ACallRefusedForWantOfTheKeyWaitsForTheNextWord) {
    ASSERT_TRUE(trainer->Drive("call lesson"));
    trainee->GetWorld().MakeCurrent();
    AccountKey& key = S3Connection::Instance()->classroomKey;
    const AccountKey held = std::exchange(key, {});
    Log::SetLevel(Log::Level::Debug);
    int refusals = 0;
    const Log::Tap tap(
        [&](Log::Level, std::string_view line) { refusals += orvale::Contains(line, kKeyNotProvenReason); });
    Tell(85, "call,start,lesson");
    CallAppManager& calls = *CallAppManager::Instance();
    ASSERT_TRUE(Until(*trainee, [&] { return refusals > 0; }));
    ASSERT_TRUE(trainee->Drive("run 3"));
    Log::SetLevel(Log::Level::Warning);
    EXPECT_EQ(refusals, 1);
    EXPECT_FALSE(calls.App()->CurrentCall());
    EXPECT_EQ(TextLogLinesWith("[注意　] 通話に参加できません : 通話=[lesson] : 理由=["), 1u);

    key = held;
    Tell(85, "call,start,lesson");
    ASSERT_TRUE(trainee->Drive("wait-voice 60"));
}

TEST(CallVolume, TheStreamChangedLastLeadsTheOther) {
    TestWorld test;
    VolumeStreams& streams = State<VolumeStreams>();
    const auto after = [&](VolumeStream stream, int level) {
        streams.SetLevel(stream, level);
        VolumeChange::Get().VolumeListener();
        return std::tuple(streams.Level(VolumeStream::Media), streams.Level(VolumeStream::Call),
                          VolumeChange::Get().volume);
    };
    EXPECT_EQ(after(VolumeStream::Media, 0), std::tuple(0, 15, 1.f));
    EXPECT_EQ(after(VolumeStream::Media, 10), std::tuple(10, 10, 1.f));
    EXPECT_EQ(after(VolumeStream::Media, 15), std::tuple(15, 15, 1.5f));
    EXPECT_EQ(after(VolumeStream::Call, 6), std::tuple(6, 6, 0.6f));

    const auto stepped = [](float volume, void (*button)()) {
        VolumeChange::Get().volume = volume;
        button();
        return VolumeChange::Get().volume;
    };
    EXPECT_EQ(stepped(1, VolumeTest::PlusVolume), 1);
    EXPECT_FLOAT_EQ(stepped(0.95f, VolumeTest::PlusVolume), 1.05f);
    EXPECT_EQ(stepped(0, VolumeTest::MinusVolume), 0);
    EXPECT_FLOAT_EQ(stepped(0.5f, VolumeTest::MinusVolume), 0.4f);
}

TEST(TuningRows, StepTheSendersSizesWithinTheirBounds) {
    TestApplication app("environment = 'dev'\n" + ReplaceAll(OfflineConfigurationText(), "cloud.prod", "cloud.dev"));
    DebugModeManager::Instance()->DebugModeTriggerOn();
    TextureSender& sender = *TextureSender::Instance();
    sender.zoomWidth = sender.zoomHeight = 1024;
    ASSERT_TRUE(
        app.Drive("click 送信\nclick ZoomSizeUp\nclick ZoomSizeUp\nclick ThumbnailSizeDown\n"
                  "click ThumbnailSizeDown\nclick PictureQualityDown\nclick PingThresholdUp\n"
                  "wait-text 1088\nwait-text -10\nwait-text 110"));
    EXPECT_EQ(sender.zoomWidth, 1088);
    EXPECT_EQ(sender.thumbnailHeight, 64);

    // The volume keys' listener, which follows the full media stream here, sets the volume again at its next step.
    std::vector<float> volumes;
    app.betweenFrames = [&] { volumes.push_back(VolumeChange::Get().volume); };
    const auto volumesAfter = [&](const char* button) {
        volumes.clear();
        EXPECT_TRUE(app.Drive(fmt::format("click {}", button)));
        return volumes;
    };
    EXPECT_THAT(volumesAfter("PlusVolume"), Contains(FloatEq(1.6f)));
    EXPECT_THAT(volumesAfter("MinusVolume"), Contains(FloatEq(1.4f)));
    EXPECT_THAT(volumesAfter("MinVolume"), Contains(0.f));
    EXPECT_THAT(volumesAfter("MaxVolume"), Contains(1.f));
    EXPECT_EQ(VolumeChange::Get().volume, 1.5f);
    SaveScreenshot("sharing-tuning.png");
}

TEST(Cameras, TheDisplayIsCopiedAndTheDevicesCamerasGoRound) {
    TestApplication app;
    Node& node = Node::Create("Cameras");
    const CameraCapture& copy = node.Add<CameraCapture>();
    ASSERT_TRUE(app.GetDriver().WaitUntil("a copy", [&] { return copy.GetTexture()->Width() == 1280; }));

    RawImage& image = node.Add<RawImage>();
    WebCameraController& cameras = node.Add<WebCameraController>(image);
    cameras.ChangeCamera();
    cameras.webCamDevice.assign(3, {.source = "videotestsrc"});
    for (const std::size_t expected : {1, 2, 0, 1}) {
        cameras.ChangeCamera();
        EXPECT_EQ(cameras.selectCamera, expected);
    }
    EXPECT_TRUE(image.texture);
}

}  // namespace
}  // namespace orvale

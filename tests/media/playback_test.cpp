/*
 * Checks what surrounds a playing movie: the tracker that stops it at markers and reports to a
 * trainer, and the panel with which a trainee controls it. Tracker tests run a trainer and a
 * trainee as two participants, each with a world of its own; commands go one way, reports come
 * back, and the trainee's world has to be current again before the tracker is read. Panel tests
 * work in a single world and operate the controls by gaze or pointer. Marker files belong to the
 * selected scenario and are read when a player is handed to the tracker, so they are written
 * before that.
 */
#include <gmock/gmock.h>

#include "catalogue/neighbours.h"
#include "content/cloud/s3_connection.h"
#include "content/content_services.h"
#include "content/storage/marker_file.h"
#include "engine/graphics/graphic_manager.h"
#include "engine/input/controller_pointer.h"
#include "engine/settings/settings.h"
#include "engine/ui/ui_manager.h"
#include "frontend/orientation/get_orientation_camera.h"
#include "media/play_mode_manager.h"
#include "media/play_panel/play_controller.h"
#include "media/play_panel/self_video_control_on_off.h"
#include "media/tracking/marker_list.h"
#include "media/tracking/video_content_manager.h"
#include "platform/store/files.h"
#include "platform/store/key_value_store.h"
#include "runtime/ui/pointer.h"
#include "sharing/pictures/picture_messages.h"
#include "tests/support/classroom_fixture.h"
#include "tests/support/media_world.h"
#include "tests/support/required.h"
#include "tests/support/screen.h"
#include "tests/support/test_application.h"

namespace orvale {
namespace {

using Constants::ClientTrainingMode;
using testing::ElementsAre;
using testing::IsEmpty;

VideoContentManager& Tracker() {
    return *VideoContentManager::Instance();
}

// For the current world: the tracker, and a user for whom the scenario "s01" can have a marker file.
void AddTracker(const TemporaryFolder& device) {
    World::Current().Provide<KeyValueStore>(device / "settings.json");
    World::Current().Provide<ProtectedStorage>(device / "secrets", ProtectedStorage::Backing::File);
    CreateContentServices(device / "internal", {});
    S3Connection::Instance()->userID = "demo";
    ResourceManager::Get().Select({.id = "s01"});
    VideoContentManager::Create();
}

// The path follows the scenario selected at the time of the call, so it cannot be asked for after
// Deselect.
std::filesystem::path Markers() {
    return Required(MarkerFile(*ResourceManager::Get().scenario));
}

// A failed ASSERT leaves only this function; the calling test is marked as failed but goes on.
void WriteMarkers(std::string_view text) {
    ASSERT_TRUE(Succeeded(WriteFile(Markers(), text)));
}

TEST(MarkerListTest, KeepsWhatIsANumber) {
    // Quotes and blanks are dropped, empty and non-numeric entries are skipped, nan and inf are
    // refused as well, and the rest is sorted.
    EXPECT_THAT(ParseMarkers("\"12500.5\", 5000 ,,soon,nan,inf,0\n"), ElementsAre(0, 5000, 12500.5));
    EXPECT_THAT(ParseMarkers("\"\""), IsEmpty());
}

TEST(MarkerListTest, TheProgressLineNeverPassesTheLength) {
    // The line holds the scenario, the length, the current time and then the markers, with large
    // numbers in exponent form. In the second case the time 1040 is cut to the length 1000, and an
    // empty list of markers is sent as a single 0.
    EXPECT_EQ(VideoContentManager::SendToControlData("s", {"", 600000, 61234.5, {0, 5000, 1.2e7}}),
              "s,600000,61234.5,0,5000,1.2E+07");
    EXPECT_EQ(VideoContentManager::SendToControlData("s", {"", 1000, 1040, {}}), "s,1000,1000,0");
}

// A trainee in a trainer's room, with a movie of four seconds.
class TrackerTest : public testing::Test {
protected:
    TrackerTest() {
        // AddTracker and the services below go into the current world, which therefore has to be
        // the trainee's first.
        trainee.Use();
        trainee.world.Provide<BackgroundJobs>(trainee.world.Queue(), 1);
        trainee.world.Provide<HttpClient>(trainee.world.Queue());
        AddTracker(device);
    }

    PanoramaPlayer& StartPanorama() {
        clips::MakeTwoCameras(server.folder / "p.m3u8", 4);
        auto& player = Node::Create("Panorama").Add<PanoramaPlayer>(server.Url("p.m3u8"));
        // The tracker is handed the player only once it has started. Reading the markers is part
        // of that step, so isMarkerChecked tells when a test may go on.
        player.started.Subscribe([&player] { Tracker().SetPanoramaPlayer(player); });
        EXPECT_TRUE(Until([] { return Tracker().isMarkerChecked; }));
        return player;
    }

    // The trainee's time passes; the trainer's does not, so none of its time-outs depends on the machine's load.
    bool Until(const std::function<bool()>& condition) {
        return trainee.Use().RunUntil([&] {
            trainer.RunFrames();
            // Running the trainer's frames can leave the trainer's world current. Conditions read
            // Tracker() and other state of the current world, so the switch back must come before
            // each check.
            return trainee.Use(), condition();
        });
    }
    // Sends as the trainer, lets both sides settle and returns with the trainee's world current,
    // so a test can read the tracker straight away.
    void Command(int code, std::string_view text) {
        trainer.Use();
        ASSERT_TRUE(Messages().FindServerMessage(static_cast<MsgType>(code))->SendText(trainee.id, text));
        ASSERT_TRUE(classroom.Settle(trainer, trainee));
        trainee.Use();
    }
    // Gives the lines the trainer has received since the last call, keeping those that begin with
    // "0 " and cutting that prefix off. Taking them empties the trainer's list, so each
    // expectation covers just the steps since the one before.
    std::vector<std::string> TakeReports() {
        EXPECT_TRUE(classroom.Settle(trainer, trainee));
        trainee.Use();
        std::vector<std::string> reports;
        for (const std::string& line : trainer.TakeMessages()) {
            if (line.starts_with("0 ")) reports.push_back(line.substr(2));
        }
        return reports;
    }

    // Members are built in this order and destroyed in reverse: the folder and the server outlive
    // the participants that use them, and the two references need the classroom to exist already.
    TemporaryFolder device;
    MovieServer server;
    ClassroomFixture classroom;
    Participant& trainer = classroom.AddTrainer();
    Participant& trainee = classroom.AddTrainee("seat");
};

TEST_F(TrackerTest, APanoramaStopsAtEachMarkerAndReportsItsEnd) {
    WriteMarkers("2500,1000");
    const PanoramaPlayer& player = StartPanorama();
    // The file lists the later marker first, yet the stops come in order of time.
    for (const float marker : {1000, 2500}) {
        ASSERT_TRUE(Until([&] { return player.Paused(); }));
        EXPECT_NEAR(player.CurrentTime(), marker, 60);
        EXPECT_THAT(TakeReports(), ElementsAre("play,false"));
        // The panorama stays paused at a marker until the trainer lets it go on, so without this
        // the next wait would run out.
        Command(67, "play");
    }
    ASSERT_TRUE(Until([] { return !Tracker().panoramaPlayer; }));
    EXPECT_THAT(TakeReports(), ElementsAre("end"));
}

TEST_F(TrackerTest, AJumpKeepsThePauseAndAimsAtTheMarkerAfterItsTarget) {
    WriteMarkers("0,500");
    const PanoramaPlayer& player = StartPanorama();
    Command(83, "pause,0");
    EXPECT_THAT(TakeReports(), ElementsAre("play,false"));

    // The second jump arrives while the first is still under way and is dropped, so the movie
    // lands at 2000 and not at 3500.
    Tracker().SeekAndPause(2000);
    Tracker().SeekAndPause(3500);
    ASSERT_TRUE(Until([] { return !Tracker().isBusy; }));
    EXPECT_TRUE(player.Paused());
    ASSERT_TRUE(Until([&] { return std::abs(player.CurrentTime() - 2000) <= 100; })) << player.CurrentTime();

    Command(83, "jump,0");
    ASSERT_TRUE(Until([&] { return !Tracker().isBusy && player.CurrentTime() <= 100; })) << player.CurrentTime();
    // The jump ended on the marker at 0, which must not stop the movie again. The next stop is the
    // one at 500.
    Command(67, "play");
    ASSERT_TRUE(Until([&] { return player.Paused() || player.Complete(); }));
    EXPECT_NEAR(player.CurrentTime(), 500, 60);
}

TEST_F(TrackerTest, OnlyANearMarkerStopsAndOnlyInAGroup) {
    WriteMarkers("");
    PanoramaPlayer& player = StartPanorama();
    EXPECT_THAT(Tracker().nowData.markerTimePositions, ElementsAre(0));
    // Past 100 ms, the marker at 0 is more than 60 ms away and cannot cause the stops that are
    // measured below.
    ASSERT_TRUE(Until([&] { return player.CurrentTime() > 100; }));
    Tracker().Pause();
    // Places one marker at the given distance from the paused position and hands the player over
    // again, which makes the tracker read the file anew. A report means that it stopped there.
    const auto stopsWithMarkerAt = [&](float offset) {
        WriteMarkers(fmt::to_string(static_cast<float>(player.CurrentTime()) + offset));
        Tracker().SetPanoramaPlayer(player);
        return !TakeReports().empty();
    };
    EXPECT_FALSE(stopsWithMarkerAt(60));
    EXPECT_FALSE(stopsWithMarkerAt(-60));
    // The limit is just under 60 ms: 59.9 stops the movie, while 60 on either side does not.
    EXPECT_TRUE(stopsWithMarkerAt(59.9f));
    Command(83, "flg,false");
    EXPECT_FALSE(stopsWithMarkerAt(0));
    // Initialize does not switch marker stops back on once the trainer has switched them off.
    Tracker().Initialize();
    EXPECT_FALSE(Tracker().markerPause);
    Command(83, "flg,TRUE");
    // Marker stops are allowed again by now, and the marker lies exactly at the current position,
    // so the training mode alone prevents the stop.
    Settings::Get().TrainingMode = ClientTrainingMode::Self;
    EXPECT_FALSE(stopsWithMarkerAt(0));
}

TEST_F(TrackerTest, ProgressIsReportedOnlyUnderTheTrainersZoom) {
    PictureMessages::Create();
    WriteMarkers("0,9000");
    const PanoramaPlayer& player = StartPanorama();
    // A pause made on the trainee's side is not reported by itself, unlike one that the trainer
    // commands.
    Tracker().Pause();
    trainee.RunSeconds(1);
    EXPECT_THAT(TakeReports(), IsEmpty());

    PictureMessages::Get().sendTextureType->Zoom = true;
    trainee.RunSeconds(3);
    const std::vector<std::string> reports = TakeReports();
    // Ten rounds in three seconds, with two messages each: the play state and the progress line.
    // The tolerance allows for one round more or less.
    ASSERT_NEAR(reports.size(), 2 * 10, 2);
    EXPECT_EQ(reports[0], "play,False");
    // The movie is paused, so the time in the last report still equals the player's time now.
    EXPECT_EQ(reports.back(), fmt::format("s01,{},{},0,9000", player.ContentLength(), player.CurrentTime()));

    Tracker().Play();
    EXPECT_TRUE(Until([&] { return trainer.HasReceived("0 play,True"); }));
}

TEST_F(TrackerTest, TheEnginePlayerStopsAtEveryMarkerToo) {
    WriteMarkers("500,1200,1900");
    clips::Make(server.folder / "m.mp4", clips::Container::Mp4, 2.4);
    auto& channel = Node::Create("Channel").Add<MediaPlayerVP>();
    channel.CallPlay(server.Url("m.mp4"));
    Tracker().SetVideoPlayer(channel);
    ASSERT_TRUE(Until([] { return Tracker().nowData.contentLength > 0; }));
    Tracker().Pause();
    Tracker().UpdateNextMarker(1);
    // By seeks, since this player's position may step past a marker on a loaded machine.
    for (const float marker : {500, 1200, 1900}) {
        // The seek goes to the player and not through the tracker, so the tracker meets the new
        // position as if the movie had played up to it.
        channel.VideoPlayer().Seek(MovieTime(static_cast<int>(marker)));
        EXPECT_THAT(TakeReports(), ElementsAre("play,false")) << marker;
    }
    // A jump back aims at the markers after its target, not at those after where the movie stood.
    Tracker().Seek(1000);
    for (const float marker : {1200, 1900}) {
        channel.VideoPlayer().Seek(MovieTime(static_cast<int>(marker)));
        EXPECT_THAT(TakeReports(), ElementsAre("play,false")) << marker;
    }
    Tracker().Play();
    // The tracker lets go of the player at its end, and from then on this pointer is empty.
    ASSERT_TRUE(Until([] { return !Tracker().mediaPlayerVP; }));
    EXPECT_THAT(TakeReports(), ElementsAre("end"));
}

TEST_F(TrackerTest, AnUpdateIsAnsweredWithTheMarkersInUseEvenWhenTheirFileCannotBeWritten) {
    Command(83, "update,7000");
    // The list in use gains the start at 0, although the command named only 7000. No movie is set,
    // so the length and the time in the answer are both 0.
    EXPECT_THAT(Tracker().nowData.markerTimePositions, ElementsAre(0, 7000));
    EXPECT_FALSE(FileExists(Markers()));
    EXPECT_THAT(TakeReports(), ElementsAre("s01,0,0,0,7000"));

    WriteMarkers("1");
    // Sorted and without the repeated 5000, this becomes 0, 2500.5, 5000.
    Command(83, "update,5000,5000,0,2500.5");
    // One value that is not finite spoils the whole command: the markers stay as they were and no
    // second answer is sent.
    Command(83, "update,1,inf");
    EXPECT_THAT(TakeReports(), ElementsAre("s01,0,0,0,2500.5,5000"));

    // Kept for later, since the path cannot be derived once no scenario is selected. The update
    // after that is answered with an empty scenario name and leaves this file alone.
    const std::filesystem::path file = Markers();
    ResourceManager::Get().Deselect();
    Command(83, "update,9");
    EXPECT_EQ(Required(ReadTextFile(file)), "0,2500.5,5000");
    EXPECT_THAT(TakeReports(), ElementsAre(",0,0,0,9"));
}

TEST_F(TrackerTest, ASeekThatNeverLandsLetsGo) {
    WriteMarkers("0");
    // This player was given no address, so its time cannot reach the target. The tracker gives up
    // after about five seconds, between the 4.9 and the 5.0 checked below.
    auto& idle = Node::Create("Idle").Add<PanoramaPlayer>();
    Tracker().SetPanoramaPlayer(idle);
    Tracker().Seek(1000);
    trainee.RunSeconds(4.9);
    EXPECT_TRUE(Tracker().isBusy);
    trainee.RunSeconds(0.2);
    EXPECT_FALSE(Tracker().isBusy);

    Tracker().Seek(1000);
    // A player that disappears during a seek ends the wait within a few frames, without the five
    // seconds.
    idle.GetNode().Destroy();
    trainee.RunFrames(4);
    EXPECT_FALSE(Tracker().isBusy);
}

TEST_F(TrackerTest, APanoramaChannelThatHasGoneIsReportedInAGroupOnly) {
    for (const auto mode : {ClientTrainingMode::Self, ClientTrainingMode::Group}) {
        Settings::Get().TrainingMode = mode;
        // The channel goes without having played anything. In a group the trainer still gets one
        // report, and playEndFlag stays unset in both modes.
        Node::Create("Channel").Add<MediaPlayerPano>().GetNode().DestroyNow();
        EXPECT_EQ(TakeReports().size(), mode == ClientTrainingMode::Group ? 1 : 0);
        EXPECT_FALSE(Tracker().playEndFlag);
    }
}

TEST_F(TrackerTest, ChoosingAutoKeepsThePlayMode) {
    PlayModeManager::ChangeLowPlayMode();
    EXPECT_FALSE(Settings::Get().AutoChangePlayMode || neighbours::PlayModeIsAutomatic());
    // Automatic choice is a switch beside the play mode, so the Low chosen before stays in place.
    PlayModeManager::ChangeAutoPlayMode();
    EXPECT_TRUE(Settings::Get().AutoChangePlayMode && neighbours::PlayModeIsAutomatic());
    EXPECT_EQ(Settings::Get().PlayMode, Constants::QualityMode::Low);
}

// A base class of its own, so that it can stand before MediaWorld in the list of bases. The folder
// is then made before the world whose stores lie in it and removed after that world has gone.
struct DeviceFolder {
    TemporaryFolder device;
};

class PlayPanelTest : public testing::Test, public DeviceFolder, public MediaWorld {
protected:
    PlayPanelTest() {
        ProvideScreen();
        AddTracker(device);
        Settings::Get().TrainingMode = ClientTrainingMode::Self;
        panel = &PlayController::Create();
        head.Add<Camera>();
    }

    void PlayPanorama(int cameras) {
        AddPanorama("p01", 4);
        std::string master = "#EXTM3U\n";
        // Replaces the master playlist with one that has the wanted number of cameras, although
        // there are media files for just two. The entries alternate between them, and the number
        // after the question mark keeps the addresses apart: with eight cameras the last is
        // cam1.m3u8?7.
        for (int i = 0; i < cameras; ++i)
            master += fmt::format("#EXT-X-STREAM-INF:BANDWIDTH=1\ncam{}.m3u8?{}\n", i % 2, i);
        ASSERT_TRUE(Succeeded(WriteFile(server.folder / "pano/p01/p01.m3u8", master)));
        panel->SelfStudyArea().SetActive(true);
        Play("set_hash pano def\nplay_movie p01");
        ASSERT_TRUE(RunUntil([] { return Tracker().isMarkerChecked; }));
        RunFrames(2);
    }

    // The search includes inactive nodes, because many checks concern parts that are hidden at
    // that moment.
    Node& Part(std::string_view name) { return *panel->GetNode().Find(name, Lookup::IncludeInactive); }
    bool TakesRays(std::string_view name) { return Part(name).Find<Collider>(Lookup::IncludeInactive)->Shown(); }
    std::size_t CameraButtonsIn(std::string_view row) { return Part(row).Children().size(); }
    void LookAt(Vec3 point) { head.SetRotation(LookRotation(point)); }
    // With the gaze, for one dwell.
    void Dwell(std::string_view name, float x = 0) {
        // The gaze pointer is added at the first dwell, so until then looking around cannot
        // trigger a control.
        if (!head.Get<GazePointer>()) head.Add<GazePointer>();
        // x is a share of the part's width counted from its middle, so 0.25 on the seek bar means
        // three quarters of the movie.
        LookAt(Part(name).ToWorld({x * Part(name).Size().x, 0, 0}));
        RunSeconds(Common::Instance().Setting.PointerActionTime + 0.1);
    }

    Node& head = Node::Create("Head");
    PlayController* panel = nullptr;
};

TEST_F(PlayPanelTest, EightCamerasTakeTwoRowsAndAreBuiltOnceForEachPlay) {
    PlayPanorama(8);
    // Reset by hand, or the wait below would be satisfied by the first play.
    Tracker().isMarkerChecked = false;
    Channel().Play("p01");
    ASSERT_TRUE(RunUntil([] { return Tracker().isMarkerChecked && Channel().Playing(); }));
    Channel().Pause();
    RunFrames(2);
    // A row takes five buttons and the rest go to the second. Buttons left over from the first
    // play would show up as higher counts.
    EXPECT_EQ(CameraButtonsIn("CamChangeArea"), 5);
    EXPECT_EQ(CameraButtonsIn("CamChangeAreaTwo"), 3);
    // Button names count from 0 and their labels from 1.
    EXPECT_EQ(Part("camChangeButton_7").Find<Text>()->GetText(), "8");

    Dwell("camChangeButton_7");
    EXPECT_EQ(Channel<MediaPlayerPano>().GetCurrentCameraNum(), 7);
    Dwell("SelfOpen");
    SaveScreenshot("eight-cameras.png");

    Channels().Delete("def");
    RunFrames(2);
    EXPECT_FALSE(Part("ControllerUI").Active());
    EXPECT_EQ(CameraButtonsIn("CamChangeArea"), 0);
}

TEST_F(PlayPanelTest, OneCameraAndNoMarkerFileLeaveOnlyStop) {
    PlayPanorama(1);
    Channel().Pause();
    EXPECT_FALSE(Part("ControllerUI").Active());
    Dwell("SelfOpen");
    // Without a marker file the pause button and the seek bar take no rays, and the button is
    // dimmed to 0.3. The tests that use the bar write a marker file first.
    EXPECT_FALSE(TakesRays("SelfPause") || TakesRays("SeekBar"));
    EXPECT_FLOAT_EQ(Part("SelfPause").GroupOpacity(), 0.3f);

    // Stopping ends more than the movie: the running plot and its channel go too.
    Dwell("SelfStop");
    EXPECT_FALSE(Runner().Exist());
    EXPECT_FALSE(Channels().Contains("def"));
    EXPECT_FALSE(Part("SelfVideoControl").ActiveSelf());
}

TEST_F(PlayPanelTest, TheGazeArmsTheBarBeforeItSeeksAndLeavingDisarmsIt) {
    WriteMarkers("0");
    PlayPanorama(2);
    Tracker().Pause();
    Dwell("SelfOpen");
    // The first dwell only arms the bar and shows its handle. A jump would have taken the time to
    // 3000, so a time below 2000 proves that none happened.
    Dwell("SeekBar", 0.25f);
    EXPECT_TRUE(Part("Handle").Active());
    EXPECT_LT(Tracker().nowData.currentTime, 2000);

    // Now armed, the bar seeks to 0.5 + 0.25 of four seconds, which is 3000 ms. Looking away
    // afterwards hides the handle.
    Dwell("SeekBar", 0.25f);
    LookAt(kForward);
    ASSERT_TRUE(RunUntil([] { return !Tracker().isBusy; }));
    ASSERT_TRUE(RunUntil([] { return std::abs(Tracker().nowData.currentTime - 3000) < 100; }));
    RunFrames();
    EXPECT_NEAR(Part("Slider").Get<Slider>()->Value(), 0.75, 0.07);
    EXPECT_TRUE(Channel().Paused());
    EXPECT_FALSE(Part("Handle").Active());
}

TEST_F(PlayPanelTest, APressedPointerKeepsTheBarArmedAndItsLastPlaceCounts) {
    WriteMarkers("0");
    PlayPanorama(2);
    Tracker().Pause();
    Dwell("SelfOpen");
    LookAt(kForward);

    Pointer pointer;
    const auto point = [&](float x, ButtonState button) {
        pointer.Update({Vec3(0), glm::normalize(Part("SeekBar").ToWorld({x * Part("SeekBar").Size().x, 0, 0}))},
                       button);
        RunFrames();
    };
    point(0.3f, {.held = true, .pressed = true});
    point(0, {.held = true});
    EXPECT_TRUE(Part("Handle").Active());
    // The place at the release counts. The middle of the bar gives 2000 ms, whereas the place of
    // the press, at 0.3, would have given 3200.
    point(0, {.released = true});
    EXPECT_FALSE(Part("Handle").Active());
    EXPECT_TRUE(RunUntil([] { return !Tracker().isBusy && std::abs(Tracker().nowData.currentTime - 2000) < 250; }));
}

TEST_F(PlayPanelTest, TheSelfStudyAreaHidesItselfInAGroup) {
    Settings::Get().TrainingMode = ClientTrainingMode::Group;
    panel->SelfStudyArea().SetActive(true);
    // No frame has run since SetActive, so the area has to hide itself during the activation.
    EXPECT_FALSE(panel->SelfStudyArea().Active());
}

TEST_F(PlayPanelTest, ItFacesTheWallExceptInsideACourse) {
    const auto yawFacing = [&](Constants::Orientation wall) {
        GetOrientationCamera::Instance()->nowOrientation = wall;
        RunFrames();
        return std::round(panel->GetNode().LocalEuler().y);
    };
    // Switched off so that the orientation set by hand is not replaced while frames run.
    GetOrientationCamera::Create().SetEnabled(false);
    EXPECT_EQ(yawFacing(Constants::Orientation::West), 270);
    // An unknown wall keeps the last direction instead of turning the panel back to a default.
    EXPECT_EQ(yawFacing(Constants::Orientation::Unknown), 270);
    Settings::Get().isQD = true;
    EXPECT_EQ(yawFacing(Constants::Orientation::East), 270);
    // With isQD set the panel had stopped following the wall. The self-study pack lifts that, and
    // it turns to the east again.
    Settings::Get().Pack = Settings::kSelfStudyPack;
    EXPECT_EQ(yawFacing(Constants::Orientation::East), 90);
}

TEST_F(PlayPanelTest, APlotsPanelsOnItGoWithTheScenario) {
    UIController& canvas = *UIManager::GetController("");
    canvas.CreatePanel("note", "", 0, 90, 50);
    EXPECT_NEAR(canvas.GetPanel("note")->Container().Position().x, 3.5, 0.001);
    // The canvas itself outlives the scenario, so the plot's panel on it has to be removed
    // separately.
    GraphicManager::Instance().Clear();
    EXPECT_FALSE(canvas.ContainsPanel("note"));
}

TEST(PanoramaTestPanelTest, PlaysTheStreamThatItWasLaunchedWith) {
    const MovieServer server;
    clips::MakeTwoCameras(server.folder / "p.m3u8", 4);
    TestApplication app;
    // The launch values are read when the application starts, hence the Restart after this.
    app.launch.stream = server.Url("p.m3u8");
    app.Restart();
    PanoramaPlayer& player = *Scenes().Find<PanoramaPlayer>();
    const auto until = [&](const std::function<bool()>& condition) {
        return Succeeded(app.GetDriver().WaitUntil("that", condition));
    };
    ASSERT_TRUE(until([&] { return player.Playing(); }));
    // Three quarters of four seconds give the 3000 ms checked below, and the camera button moves
    // on to the second camera.
    ASSERT_TRUE(app.Drive("click PauseButton\nclick-along PlaySlider 0.75\nclick CameraButton"));
    const Texture& picture = *player.GetMaterial()->texture;
    ASSERT_TRUE(until([&] { return clips::CameraShown(picture) == 1; }));
    EXPECT_NEAR(clips::TimeShown(picture), 3000, 100);
    ASSERT_TRUE(app.Drive("click-along MovieSlider 0.25"));
    ASSERT_TRUE(until([&] { return std::abs(clips::TimeShown(picture) - 1000) < 100; }));
    // The camera button goes from the last camera back to the first. "4s" is not a number, so the
    // buffer size keeps the 3 typed before it.
    ASSERT_TRUE(app.Drive("click CameraButton\nclick Touch\nwait-text Gyro\ntype BufSize 3\ntype BufSize 4s"));
    EXPECT_EQ(player.CurrentCameraId(), 0);
    EXPECT_EQ(PlayController::Instance()->panoBufsize, 3);
    SaveScreenshot("panorama-test.png");

    ASSERT_TRUE(app.Drive("click VRButton"));
    EXPECT_TRUE(Camera::Main()->sideBySide);
    ASSERT_TRUE(app.Drive("click CloseViewer\nclick StopButton\nclick CameraButton\nclick-along PlaySlider 0.5"));
    // After Stop, neither changing the camera nor moving the slider may start the movie again.
    EXPECT_FALSE(player.Playing());
    player.url = server.Url("none.m3u8");
    ASSERT_TRUE(app.Drive("click PlayButton\nwait-text 再生できません"));
}

}  // namespace
}  // namespace orvale

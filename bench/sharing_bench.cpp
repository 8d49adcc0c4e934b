/*
 * Measures what sharing pictures costs a classroom and prints five figures, one a line. SomeView
 * supplies a screenshot, which main hands to three of the four measurements; these run one after
 * another, each with applications or a room of its own. The two share figures set frame time,
 * taken by TimeFrame, against the length of one frame, so 1.000 means a whole frame. The command
 * and flood figures come from BusyRoom, which runs trainees and trainer in turn and counts frames
 * and members. Pace holds every measured loop to its frame rate.
 */
#include <algorithm>
#include <chrono>
#include <list>
#include <thread>

#include "classroom/lan/project_network_manager.h"
#include "classroom/network_utility.h"
#include "classroom/roster/user_list_view_controller.h"
#include "content/cloud/s3_connection.h"
#include "engine/settings/settings.h"
#include "platform/device/background_jobs.h"
#include "platform/graphics/renderer.h"
#include "platform/image/resize.h"
#include "sharing/capture/texture_sender.h"
#include "sharing/pictures/picture_messages.h"
#include "tests/support/class_account.h"
#include "tests/support/classroom_fixture.h"
#include "tests/support/required.h"
#include "tests/support/room_flooder.h"
#include "tests/support/screen.h"
#include "tests/support/test_application.h"

namespace orvale {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr Milliseconds kConsoleFrame{16.7};
constexpr Milliseconds kHeadsetFrame{11.1};
constexpr int kFramesBetweenPictures = 20;
constexpr int kFrames = 600;
constexpr int kTrainees = 49;

// Sorts its own copy and rounds the rank down: of 15 values a share of 0.5 picks index 7, the
// median, and of 560 a share of 0.99 picks index 553, leaving six above it. The values must not be
// empty, since size() - 1 would wrap round.
double Percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values.at(static_cast<std::size_t>(share * static_cast<double>(values.size() - 1)));
}

// Keeps to a frame rate, and never hurries to catch up.
class Pace {
public:
    explicit Pace(Milliseconds frame) : frame(frame) {}

    void WaitForNextFrame() {
        // Returns at once when the last frame overran. The new start is the present time, not
        // begun + frame, so after a 25 ms frame at 16.7 ms the next one still gets its full 16.7
        // ms.
        std::this_thread::sleep_until(begun + frame);
        begun = std::chrono::steady_clock::now();
    }

private:
    Milliseconds frame;
    std::chrono::steady_clock::time_point begun = std::chrono::steady_clock::now();
};

// In milliseconds, without rasterising.
double TimeFrame(World& world) {
    const Renderer& renderer = *world.Find<Renderer>();
    // RasterisingTime is a running total, so only its growth during this frame is taken off: a 9
    // ms frame with 4 ms of growth gives 5.
    const auto rasterisedBefore = renderer.RasterisingTime();
    const auto begun = std::chrono::steady_clock::now();
    world.RunFrame();
    return Milliseconds(std::chrono::steady_clock::now() - begun - (renderer.RasterisingTime() - rasterisedBefore))
        .count();
}

Bitmap SomeView() {
    TestApplication trainee;
    ORVALE_ASSERT(trainee.Drive("wait-text パスワード"));
    return Resize(TakeScreenshot(), 128, 72);
}

void MeasureConsole(const Bitmap& view) {
    constexpr int kHeadsets = 50;
    const Bytes piece = SplitAndCombine::Serialize(Required(EncodeJpeg(view, 45)));
    TestApplication console(ConsoleConfigurationText());
    ORVALE_ASSERT(console.Drive("wait-scene Console\nwait-text 接続中"));

    const MainQueue headsetQueue;
    console.betweenFrames = [&] { headsetQueue.Drain(); };
    std::list<LanClient> headsets;
    for (int id = 1; id <= kHeadsets; ++id) {
        LanClient& headset = headsets.emplace_back(headsetQueue);
        headset.SetKey(ClassAccount::Key());
        headset.Connect("127.0.0.1", LanEndpoints::Get().server.Port());
        ORVALE_ASSERT(console.GetDriver().WaitUntil("a connection", [&] { return headset.IsConnected(); }));
        PayloadWriter name;
        name.WriteString(fmt::format("VR-{}", id));
        headset.Send(static_cast<int>(MsgType::UserName), name);
    }

    std::vector<double> times;
    Pace pace(kConsoleFrame);
    for (int frame = 0; frame < kFrames; ++frame) {
        int turn = frame;
        for (LanClient& headset : headsets) {
            // The turn starts from the frame number and rises by one a headset, so the Nth sends
            // when frame + N is a multiple of 20. Frame 0 hears from headsets 20 and 40, frame 10
            // from 10, 30 and 50: two or three pictures a frame, not all 50 at once.
            if (++turn % kFramesBetweenPictures != 0) continue;
            PayloadWriter chunk;
            NetworkTextureMessage{std::to_string(frame), 0, 1, piece}.Write(chunk);
            headset.Send(static_cast<int>(MsgType::NetworkTexture), chunk);
        }
        // The headsets' own work and the wait come before TimeFrame, which keeps both out of the
        // measured time.
        headsetQueue.Drain();
        pace.WaitForNextFrame();
        const double time = TimeFrame(console.GetWorld());
        // The first frames lay the list out.
        if (frame >= 2 * kFramesBetweenPictures) times.push_back(time);
    }
    // A console that had missed some headsets would have been timed under a lighter load.
    ORVALE_ASSERT(PictureMessages::Get().networkTexture->GetBinaries().size() == kHeadsets);
    SaveScreenshot("sharing-console.png");
    fmt::print("sharing.console_share {:.3f}\n", Percentile(times, 0.99) / kConsoleFrame.count());
}

// The time of all frames between two pictures, since a capture's work is spread over several of them.
double TimePerPicture(TestApplication& trainee, Constants::SendTextureMode mode) {
    // 30 frames of 11.1 ms make a period of 333 ms. The median of 15 periods keeps a single
    // disturbed one from deciding the result.
    constexpr int kFramesPerPicture = 30;
    constexpr int kPictures = 15;
    Settings::Get().SendTextureMode = mode;
    std::vector<double> periods;
    Pace pace(kHeadsetFrame);
    for (int picture = 0; picture < kPictures; ++picture) {
        double& period = periods.emplace_back();
        for (int frame = 0; frame < kFramesPerPicture; ++frame) {
            pace.WaitForNextFrame();
            period += TimeFrame(trainee.GetWorld());
        }
    }
    return Percentile(periods, 0.5);
}

void MeasureCapture() {
    const MainQueue hostQueue;
    LanServer host(hostQueue);
    host.SetKey(ClassAccount::Key());
    // Port 0 lets the system choose a free port; host.Port() passes it to the settings below,
    // which have to be in place before StartClient.
    ORVALE_ASSERT(host.Listen(0, "127.0.0.1"));
    int chunks = 0;
    host.RegisterHandler(static_cast<int>(MsgType::NetworkTexture), [&](const LanMessage&) { ++chunks; });

    TestApplication trainee("transport = 'lan'\n" + OfflineConfigurationText());
    ORVALE_ASSERT(trainee.Drive("wait-text パスワード"));
    trainee.clock.step = std::chrono::duration<double>(kHeadsetFrame).count();
    trainee.betweenFrames = [&] { hostQueue.Drain(); };
    ClassroomSettings::Get().lanPort = host.Port();
    S3Connection::Instance()->classroomKey = ClassAccount::Key();
    ProjectNetworkManager::Instance()->networkAddress = "127.0.0.1";
    ProjectNetworkManager::Instance()->StartClient();
    Settings::Get().TrainingMode = Constants::ClientTrainingMode::Group;
    PictureMessages::Get().sendTextureType->Zoom = true;
    // Timing starts only once a picture has reached the host, so connecting is not counted as
    // capturing.
    ORVALE_ASSERT(trainee.GetDriver().WaitUntil("a picture", [&] { return chunks > 0; }));

    const double capturing = TimePerPicture(trainee, Constants::SendTextureMode::FRAME);
    const double idle = TimePerPicture(trainee, Constants::SendTextureMode::NONE);
    // Both medians cover the same number of frames, so the difference is what capturing adds in a
    // whole period, set against one frame: 5.55 ms more over 30 frames gives 0.500. Noise can make
    // idle the larger, hence the floor at zero.
    fmt::print("sharing.capture_share {:.3f}\n", std::max(0.0, capturing - idle) / kHeadsetFrame.count());
}

// A full room whose trainees all send their view three times a second.
class BusyRoom {
public:
    BusyRoom(const Bitmap& view, int traineeCount)
        : view(std::make_shared<Texture>(view)), trainer(Equip(room.AddTrainer())) {
        for (int seat = 1; seat <= traineeCount; ++seat) {
            trainees.push_back(&Equip(room.AddTrainee(fmt::format("seat-{}", seat))));
            PictureMessages::Get().sendTextureType->SetReceiveAction(listener, [this](bool) { ++handled; });
        }
        ORVALE_ASSERT(room.Until(trainer, [&] { return std::ssize(NetworkUtility::TraineeIds()) == traineeCount; }));
    }

    void RunFrame() {
        pace.WaitForNextFrame();
        int turn = ++frame;
        for (Participant* trainee : trainees) {
            // Use() makes the trainee current, and what follows up to SendTexture acts for it.
            // Pictures are staggered as in MeasureConsole: with 49 trainees two or three go out in
            // a frame.
            trainee->Use().RunFrames();
            trainee->TakeMessages();
            if (++turn % kFramesBetweenPictures != 0) continue;
            PictureMessages::Get().networkTexture->SendTexture(view, AlphaChannel::Drop);
        }
        trainer.Use().RunFrames();
        trainer.TakeMessages();
    }

    // Gives up after a second: a trainee that has been cut off never handles it.
    int FramesForACommand() {
        constexpr int kPatience = 60;
        handled = 0;
        trainer.Use();
        PictureMessages::Get().sendTextureType->SendToAll({0});
        const int sentIn = frame;
        while (handled < trainees.size() && frame - sentIn < kPatience) RunFrame();
        // Counted on the room's own frame number. 60 means that patience ran out or that the very
        // last frame finished the command.
        return frame - sentIn;
    }

    RoomServiceSettings ServiceSettings() const { return room.server.ClientSettings(); }
    std::string RoomName() {
        trainer.Use();
        return RoomService().CurrentRoom()->name;
    }

    // Those in the room whom the trainer's room lists too, the trainer included.
    int Present() {
        trainer.Use();
        if (!RoomService().InRoom()) return 0;
        // The trainer's list has to be copied before the trainees are asked, because each Use()
        // changes whose RoomService() is meant. With all 49 trainees present the result is 50; 0
        // means that the trainer is out.
        std::vector<int> listed;
        for (const RoomPlayer& player : RoomService().Players()) listed.push_back(player.actor);
        const auto present = [&](Participant* trainee) {
            trainee->Use();
            return RoomService().InRoom() && std::ranges::count(listed, trainee->id) > 0;
        };
        return 1 + static_cast<int>(std::ranges::count_if(trainees, present));
    }

private:
    static Participant& Equip(Participant& participant) {
        World& world = participant.Use().world;
        world.Provide<BackgroundJobs>(world.Queue(), 1);
        PictureMessages::Create();
        return participant;
    }

    TexturePtr view;
    // Declared before trainer, whose initialiser calls into it.
    ClassroomFixture room;
    Participant& trainer;
    std::vector<Participant*> trainees;
    Object listener;
    Pace pace{kConsoleFrame};
    int frame = 0;
    std::size_t handled = 0;
};

void MeasureCommands(const Bitmap& view) {
    constexpr int kCommands = 40;
    constexpr int kFramesBetweenCommands = 6;
    BusyRoom room(view, kTrainees);
    int slowest = 0;
    for (int command = 0; command < kCommands; ++command) {
        for (int frame = 0; frame < kFramesBetweenCommands; ++frame) room.RunFrame();
        slowest = std::max(slowest, room.FramesForACommand());
    }
    fmt::print("classroom.command_frames {}\n", slowest);
}

// The same room, with one trainee fewer so that it can hold a member who sends 100 KB events to all the others as fast
// as it can, for 15 s.
void MeasureFlood(const Bitmap& view) {
    constexpr int kFramesBetweenCommands = 6;
    constexpr auto kFlood = std::chrono::seconds(15);
    BusyRoom room(view, kTrainees - 1);
    const RoomFlooder flooder(room.ServiceSettings(), room.RoomName());
    while (!flooder.Entered()) room.RunFrame();
    const auto end = std::chrono::steady_clock::now() + kFlood;
    int slowest = 0;
    // Checked between commands only, so the last round may run up to 66 frames past the end.
    while (std::chrono::steady_clock::now() < end) {
        for (int frame = 0; frame < kFramesBetweenCommands; ++frame) room.RunFrame();
        slowest = std::max(slowest, room.FramesForACommand());
    }
    // Taken while the flooder still exists; it is not among the trainees and so is not counted. 49
    // means that nobody was lost.
    fmt::print("classroom.flood_survivors {}\n", room.Present());
    fmt::print("classroom.flood_command_frames {}\n", slowest);
}

}  // namespace
}  // namespace orvale

int main() {
    const orvale::Bitmap view = orvale::SomeView();
    orvale::MeasureConsole(view);
    orvale::MeasureCapture();
    orvale::MeasureCommands(view);
    orvale::MeasureFlood(view);
}

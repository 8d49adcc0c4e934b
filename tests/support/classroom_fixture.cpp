/*
 * Builds classroom participants that share one process but have a world each, and connects them
 * through the room server or the LAN endpoints. Calls such as Settings::Get() act on the current
 * world, so the code switches with Use() before it touches a participant's state. All waiting goes
 * through RunUntil(), which runs the frames of every participant in turn and leaves the awaited
 * one current. Settle() builds on it to flush messages in both directions.
 */
#include "tests/support/classroom_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "classroom/classroom_root.h"
#include "classroom/lan/lan_endpoints.h"
#include "classroom/room/photon_network_manager.h"
#include "classroom/roster/user_list_view_controller.h"
#include "content/cloud/s3_connection.h"
#include "engine/scenes/scene_frame.h"
#include "engine/scenes/scene_names.h"
#include "engine/settings/settings.h"
#include "media/tracking/video_content_manager.h"
#include "platform/text/system_typeface.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr char kMarker[] = "marker";

// These lines stay out of `received`, so the markers that Settle() sends never appear among the
// messages a test compares.
bool IsMarkerOrPing(const ReceivedMessage& message) {
    return message.text == kMarker || message.text.starts_with("Network,");
}

}  // namespace

Participant::Participant(Constants::App role, ClassroomSettings settings) {
    world.Adopt(std::move(*OpenSystemTypeface()));
    Settings::Get().App = role;
    ClassroomSettings::Get() = std::move(settings);
    // Signed in to the class's account, as far as the classroom can tell.
    Node::Create("S3Connection").Add<S3Connection>().classroomKey = ClassAccount::Key();
    VideoContentManager::Create();
    CreateClassroomRoot();
    NetworkMessageHandler::Get().OnReceiveMessage.Subscribe([this](const ReceivedMessage& message) {
        if (IsMarkerOrPing(message)) return;
        received.push_back(fmt::format("{} {}", static_cast<int>(message.type), message.text));
    });
    // The scenes get empty builders, so that loading them by name works without any of their real
    // content.
    for (const char* scene : {SceneNames::kInput, SceneNames::kQdLogin, PlayScene::SceneName}) {
        Scenes().Register(scene, [] {});
    }
    GoTo(SceneNames::kInput);
}

Participant& Participant::Use() {
    world.MakeCurrent();
    return *this;
}

void Participant::GoTo(const std::string& scene) {
    Use().world.GetScenes().Load(scene);
    RunFrames();
}

bool Participant::Shows(std::string_view piece) {
    return std::ranges::any_of(Use().world.GetScenes().FindAll<Text>(), [&](const Text* text) {
        return text->Visible() && !text->GetNode().Doomed() && Contains(text->GetText(), piece);
    });
}

// The whole label must match, and the first such button is clicked. Shows(), by contrast, accepts
// a part of a text.
bool Participant::Press(std::string_view label) {
    for (Button* button : Use().world.GetScenes().FindAll<Button>()) {
        if (button->label->GetText() != label) continue;
        button->Click();
        return true;
    }
    return false;
}

bool Participant::HasReceived(std::string_view line) const {
    return std::ranges::count(received, line) > 0;
}

Participant& ClassroomFixture::Add(Constants::App role) {
    const RoomServiceSettings service = server.ClientSettings();
    // The list never moves its elements, so the returned references, and the `this` captured by
    // the message subscription, stay valid as more participants join.
    return participants.emplace_back(role, ClassroomSettings{transport, service.socket, service.appId});
}

Participant& ClassroomFixture::AddTrainer() {
    Participant& trainer = Add(Constants::App::Control);
    if (transport == Transport::Lan) {
        LanEndpoints::Get().server.SetKey(ClassAccount::Key());
        // Port 0 lets the system pick a free one, which AddTrainee() then reads from `lanPort`.
        EXPECT_TRUE(LanEndpoints::Get().server.Listen(0, "127.0.0.1"));
        lanPort = LanEndpoints::Get().server.Port();
        return trainer;
    }
    PhotonNetworkManager::Instance().RoomName = "Class";
    PhotonNetworkManager::Instance().StartAsHost();
    // The actor number is read only once the trainer is in the room.
    EXPECT_TRUE(Until(trainer, [] { return RoomService().InRoom(); }));
    trainer.id = RoomService().LocalPlayer().actor;
    return trainer;
}

Participant& ClassroomFixture::AddTrainee(const std::string& name) {
    Participant& trainee = Add(Constants::App::Client);
    if (transport == Transport::Lan) {
        LanEndpoints::Get().client.SetKey(ClassAccount::Key());
        LanEndpoints::Get().client.Connect("127.0.0.1", lanPort);
        EXPECT_TRUE(Until(trainee, NetworkUtility::IsLinkUp));
        // Assumes that the server numbers trainees from 1 as they connect. With the trainer and
        // this first trainee the size is 2, so the id is 1. A participant made by a bare Add()
        // counts too, and would shift the number.
        trainee.id = static_cast<int>(participants.size()) - 1;
        EXPECT_TRUE(
            Until(participants.front(), [&] { return std::ranges::count(NetworkUtility::TraineeIds(), trainee.id); }));
        // The wait above left the trainer's world current, so the name goes into the trainer's
        // list. In a room, the nickname set before joining carries it instead.
        UserListViewController::Instance()->PlayerAdd(name, trainee.id);
    } else {
        PhotonNetworkManager::Instance().RoomName = kRoom;
        RoomService().SetNickname(name);
        PhotonNetworkManager::Instance().StartAsClient();
        EXPECT_TRUE(Until(trainee, [] { return RoomService().InRoom(); }));
        trainee.id = RoomService().LocalPlayer().actor;
    }
    // The LAN branch ends in the trainer's world, and the training mode belongs in the trainee's
    // settings.
    Participant& joined = trainee.Use();
    Settings::Get().TrainingMode = Constants::ClientTrainingMode::Group;
    return joined;
}

bool ClassroomFixture::Until(Participant& where, const std::function<bool()>& condition) {
    return RunUntil(where, condition, 0);
}

bool ClassroomFixture::UntilInTime(Participant& where, const std::function<bool()>& condition) {
    // A power of two is exact in binary, so 32 such steps add up to exactly 1.
    return RunUntil(where, condition, 1.0 / 32);
}

bool ClassroomFixture::RunUntil(Participant& where, const std::function<bool()>& condition, double step) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Running the frames switches worlds, so the awaited one is made current again before each
    // test of the condition.
    while (where.Use(), !condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        where.world.Queue().WaitForWork(std::chrono::milliseconds(2));
        for (Participant& participant : participants) {
            // The step is swapped only while these frames run, so that frames a test runs itself
            // advance time as usual. The limit above is in real time and holds even when the
            // clocks stand still.
            const double usual = std::exchange(participant.clock.step, step);
            participant.RunFrames();
            participant.clock.step = usual;
        }
    }
    return true;
}

// Each direction keeps its order, so a marker that has arrived has everything sent before it behind it.
bool ClassroomFixture::Settle(Participant& trainer, Participant& trainee) {
    const auto pass = [this](Participant& from, Participant& to, const std::function<void()>& send) {
        const Object listener;
        bool arrived = false;
        // Subscribing acts on the receiver's world and sending on the sender's, hence a Use()
        // before each.
        to.Use();
        NetworkMessageHandler::Get().OnReceiveMessage.Subscribe(
            listener, [&](const ReceivedMessage& message) { arrived |= message.text == kMarker; });
        from.Use();
        send();
        return Until(to, [&] { return arrived; });
    };
    const auto up = [&] { return pass(trainee, trainer, [] { Messages().communicationMessenger->Send(kMarker); }); };
    // The first pass brings in what the trainee had already sent, the second whatever the trainer
    // has sent, replies included, and the third the trainee's answers to that. A pass that times
    // out ends the sequence with false.
    return up() && pass(trainer, trainee, [&] { Messages().clientStatusRequest->Send(trainee.id, kMarker); }) && up();
}

}  // namespace orvale

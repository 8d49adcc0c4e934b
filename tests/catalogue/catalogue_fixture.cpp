/*
 * Builds the world that the catalogue tests run in: services, a signed-in device and a trainer in
 * one room, whose received events are turned into texts and kept in a shared list. The device's
 * work is started through the manager, and its effect is read back from that list, from the
 * folders or from the texts on screen. Waiting for a report leaves it in the list; taking reports
 * empties the list. A screen exists only after the first drive script, so tests that need dialogs
 * must run one first.
 */
#include "tests/catalogue/catalogue_fixture.h"

#include "app/scenes/backdrop.h"
#include "catalogue/services.h"
#include "classroom/classroom_root.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/network_utility.h"
#include "classroom/room/photon_network_manager.h"
#include "classroom/room/ping_status.h"
#include "content/storage/scenario_folder.h"
#include "engine/scenes/scene_frame.h"
#include "engine/scenes/scene_names.h"
#include "runtime/input/input.h"
#include "runtime/ui/pointer.h"
#include "tests/support/required.h"
#include "tests/support/screen.h"
#include "tests/support/test_application.h"
#include "tools/drive/script.h"

namespace orvale {
namespace {

// Sent behind all reports, to know when they have arrived.
constexpr const char* kEndMark = "end";

// Turns its node as the input's head pose says, or to the default pose while there is none.
class Head : public Component {
    void OnStep() override { GetNode().SetLocalRotation(State<Input>().head.value_or(Pose{}).rotation); }
};

std::string TextOf(const RoomEvent& event) {
    const std::string text = event.content.GetText("value").value_or("");
    switch (static_cast<MsgType>(event.code)) {
        case MsgType::ReadyToPlayScenario: return "ready:" + text;
        case MsgType::ScenarioPlayFlag: return "play:" + text;
        default: return text;
    }
}

}  // namespace

CatalogueWorld::CatalogueWorld() {
    // Empty scenes under the real names let a preparation change scenes without building their
    // contents.
    for (const char* scene : {SceneNames::kInput, InitializeScene::SceneName}) Scenes().Register(scene, [] {});
    CreateCatalogueServices();
    // These two would choose the training mode and the quality, and send reports of their own.
    Node& classroom = CreateClassroomRoot();
    classroom.Find<PhotonNetworkManager>()->GetNode().DestroyNow();
    classroom.Find<PingStatus>()->SetEnabled(false);
    JoinTrainer();
    ORVALE_ASSERT(SignIn());
}

void CatalogueWorld::JoinTrainer() {
    trainer.SetLocalProperties({{"IsServer", true}});
    // Subscribed before connecting, so nothing sent from the first moment in the room is missed.
    trainer.onEvent.Subscribe([this](const RoomEvent& event) { reports.push_back(TextOf(event)); });
    // The trainer goes first and is already in the room when the device enters. Each member must
    // be ready before it may join.
    for (RoomClient* member : {&trainer, &RoomService()}) {
        member->Connect(rooms.ClientSettings());
        ORVALE_ASSERT(RunUntil([&] { return member->IsReady(); }));
        member->JoinOrCreateRoom("class");
        ORVALE_ASSERT(RunUntil([&] { return member->InRoom(); }));
    }
}

JsonScenario CatalogueWorld::Publish(const std::string& id, std::vector<JsonScenarioCategory> categories) {
    const cloud::ScenarioSource source = SmallScenario(id, std::move(categories));
    cloud.Publish(source);
    return source.record;
}

void CatalogueWorld::CheckCatalogue() {
    // The check goes over the entries that the refresh has just filled, so the order matters.
    Finish(Catalogue::Refresh());
    Finish(Manager().CheckPreDonwloadStatus(Catalogue::Entries()));
}

void CatalogueWorld::PreDownload(Scenarios scenarios) {
    // Drops what earlier runs left, or an old "Content,Waiting" would end the wait below at once.
    TakeReports();
    Manager().PreDLStart(std::move(scenarios));
    AwaitReport("Content,Waiting");
}

void CatalogueWorld::ExpectAsInBucket(const JsonScenario& scenario) {
    EXPECT_TRUE(FolderContent(*ScenarioFolder(scenario)) == FolderContent(cloud.FolderOf(scenario))) << scenario.id;
}

void CatalogueWorld::Command(const std::string& text) {
    trainer.SendToOthers(static_cast<std::uint8_t>(MsgType::ModeAuto), {{"value", text}});
}

void CatalogueWorld::AwaitReport(std::string_view beginning) {
    const auto matches = [&](const std::string& report) { return report.starts_with(beginning); };
    // Reports that came earlier count too. A timeout is a failure that does not stop the test.
    if (!RunUntil([&] { return std::ranges::any_of(reports, matches); })) ADD_FAILURE() << "No report " << beginning;
}

std::vector<std::string> CatalogueWorld::TakeReports() {
    // The mark takes the same way as the device's statuses, so once it is here, those sent before
    // it are here too.
    Messages().clientStatusMessanger->Send(kEndMark);
    AwaitReport(kEndMark);
    std::erase(reports, kEndMark);
    return std::exchange(reports, {});
}

std::string CatalogueWorld::TakeHoldings() {
    AwaitReport("HaveContent,");
    std::string holdings;
    // Later reports overwrite earlier ones, so after two runs the second one's holdings are
    // returned. All other reports are used up as well.
    for (const std::string& report : TakeReports()) {
        if (report.starts_with("HaveContent,")) holdings = report;
    }
    return holdings;
}

std::string CatalogueWorld::ShownTexts() {
    std::string texts;
    for (const Text* text : Scenes().FindAll<Text>()) texts += text->GetText() + "|";
    return texts;
}

testing::AssertionResult CatalogueWorld::Drive(std::string_view script) {
    // An empty script still does this set-up, which is why tests call Drive("") before opening
    // dialogs.
    if (!driver) {
        ProvideScreen();
        AddBackdrop();
        Node& head = Node::Create("Head");
        // The set-up is not repeated, so the camera and pointer must survive scene changes for
        // later scripts.
        head.KeepAcrossScenes();
        head.Add<Head>();
        head.Add<MousePointer>();
        head.Add<Camera>();
        driver.emplace(world, [] { return true; });
    }
    for (const Step& step : Required(ParseScript(script))) {
        if (const Result<> outcome = step.Run(*driver); !outcome) return Succeeded(outcome);
    }
    return testing::AssertionSuccess();
}

}  // namespace orvale

/*
 * Checks what classroom commands do on the side that receives them. ExecutorTest hands message
 * texts straight to the executor and looks at the dialogs, the download targets and the marker
 * tracker. ApplicationMessagesTest sends the messages between a trainer and a trainee instead,
 * once through a room and once over the LAN. There each participant has a world of its own, and
 * Use decides whose Messages(), roster and settings the following calls reach.
 */
#include <gmock/gmock.h>

#include "catalogue/downloads/pre_download_manager.h"
#include "classroom/executor/client_messanger_function.h"
#include "classroom/roster/user_list_view_controller.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/services/restart_application.h"
#include "media/tracking/video_content_manager.h"
#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "tests/support/classroom_fixture.h"
#include "tests/support/test_application.h"

namespace orvale {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ExecutorTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app.Drive("wait-scene Deze_pre_input\nrun 0.1")); }

    bool Shows(std::string_view piece) {
        // The frame lets the screen catch up with the last command. Joining the texts with line
        // breaks keeps a piece from matching across the end of one text and the start of the next.
        app.GetDriver().RunFrame();
        return Contains(Join(app.GetDriver().Texts(), "\n"), piece);
    }

    TestApplication app;
    ClientMessangerFunction& executor = *ClientMessangerFunction::Instance();
};

TEST_F(ExecutorTest, KeysChooseTheFirstScenarioForADownloadAndEveryOneForADelete) {
    // Sets up the entries anew for every command, so no command sees what an earlier one did to
    // them. Two records share the id a, and their names tell which of them was taken.
    const auto targetsOf = [](const std::function<void()>& command) {
        Catalogue::Entries() = {{.id = "a", .name = "a1"}, {.id = "b", .name = "b"}, {.id = "a", .name = "a2"}};
        command();
        std::vector<std::string> names;
        for (const JsonScenario& each : PreDownloadManager::Instance()->targetScenarios) names.push_back(each.name);
        return names;
    };
    // Records without categories are addressed as NoCategory/id, so the bare a in this list
    // matches nothing.
    const std::string keys = "NoCategory/b,a,NoCategory/a,NoCategory/b";

    EXPECT_THAT(targetsOf([&] { executor.PreDonwloadDelete_SelectScenarios("a"); }), IsEmpty());
    EXPECT_THAT(targetsOf([&] { executor.PreDonwloadStart_SelectScenarios(""); }), IsEmpty());
    EXPECT_FALSE(ClientDialogManager::Instance()->openDialog);

    // The order and the repeats of the keys are kept, so b appears twice and the total shown is 3.
    // Of the two records with the id a, a download takes the first.
    EXPECT_THAT(targetsOf([&] { executor.Pre_DownloadSelectStart(keys); }), ElementsAre("b", "a1", "b"));
    EXPECT_TRUE(Shows("[完了：0　/　総数：3]"));
    EXPECT_THAT(targetsOf(executor.PreDownloadCancel), IsEmpty());
    EXPECT_FALSE(Shows("事前ダウンロードを実行中です"));

    // The same keys give four targets here, because a deletion takes both records with the id a.
    EXPECT_THAT(targetsOf([&] { executor.PreDonwloadDelete_SelectScenarios(keys); }),
                ElementsAre("b", "a1", "a2", "b"));
    EXPECT_TRUE(Shows("削除中コンテンツ"));
}

TEST_F(ExecutorTest, ContentsWordsAreExactAndStopAtABadNumber) {
    const VideoContentManager& tracker = *VideoContentManager::Instance();
    // The cases share one tracker, so their order matters. The word must match exactly, while TRUE
    // shows that the value may be in capitals. The last case expects true because the space keeps
    // the value from being read as false, and the flag stays as the case before left it.
    const std::pair<const char*, bool> flags[] = {{"flg,False", false}, {"flg,yes", false}, {"FLG,true", false},
                                                  {"flg", false},       {"flg,TRUE", true}, {"flg, false", true}};
    for (const auto& [text, expected] : flags) {
        executor.ContentsDataFromControl(1, text);
        EXPECT_EQ(tracker.markerPause, expected) << text;
    }
    // The first text sets the positions, sorted and with the repeated 5000 dropped. The others
    // must leave them alone: "update,7,nan" may not store the 7 before it fails on the rest.
    for (const char* text : {"update,5000,0,5000,1200", "update,7,nan", "", "jump", "pause,", "jump,1e99"}) {
        executor.ContentsDataFromControl(1, text);
        EXPECT_THAT(tracker.nowData.markerTimePositions, ElementsAre(0, 1200, 5000)) << text;
    }
}

TEST_F(ExecutorTest, OnlyTheFirstMutingGoesWithoutANotice) {
    for (const char* text : {"mute", "call", "call,start", "panel", "emote", "MUTE,True"}) {
        executor.CommunicationResponseReceive(text);
        EXPECT_FALSE(ClientDialogManager::Instance()->openDialog) << text;
    }
    executor.CommunicationResponseReceive("mute,true");
    EXPECT_TRUE(Shows("マイクがOFFになりました"));
    // The notice goes away by itself within this time, without a click.
    ASSERT_TRUE(app.Drive("run 6.5"));
    EXPECT_FALSE(Shows("マイクがOFFになりました"));
    // Here "no" counts as ending the mute, unlike the flg word above, where a value that cannot be
    // read changes nothing.
    executor.CommunicationResponseReceive("mute,no");
    EXPECT_TRUE(Shows("ホストによりマイクがONにされました"));
}

TEST_F(ExecutorTest, TheStopMessageClosesTheGazeRequestAndNoOtherDialog) {
    // A missing or false value, the word in another case and a gazeShow message must open nothing.
    // The value may be in any case, as TRUE below shows.
    for (const char* text : {"gazeStart", "gazeStart,false", "gazestart,true", "gazeShow,0,0,1"}) {
        executor.RegardPositionDisplayReceive(text);
        EXPECT_FALSE(ClientDialogManager::Instance()->openDialog) << text;
    }
    executor.RegardPositionDisplayReceive("gazeStart,TRUE");
    EXPECT_TRUE(Shows("注視位置指定の指示"));
    executor.RegardPositionStopDisplayReceive("");
    EXPECT_FALSE(Shows("注視位置指定の指示"));

    // The stop message may close only the gaze request, so this unrelated dialog has to outlive
    // it.
    ClientDialogManager::Instance()->CallDialog("", "another");
    executor.RegardPositionStopDisplayReceive("");
    EXPECT_TRUE(Shows("another"));
}

class ApplicationMessagesTest : public testing::TestWithParam<Transport> {
protected:
    void SetUp() override {
        ClassroomSettings::Get().package = "Org.Orvale";
        // Booking a restart is made to fail, which keeps these tests from scheduling one on the
        // machine they run on.
        Utils::RestartApplication::Booker() = [](std::chrono::milliseconds) { return Error{"not in a test"}; };
        ASSERT_TRUE(classroom.Settle(trainer, trainee));
        // Drops the messages exchanged while connecting, so that the tests see just those they
        // caused.
        trainer.TakeMessages();
        trainee.Use();
    }

    // Leaves the trainee's world current.
    void FromTrainer(const std::function<void(MessangerController&)>& send) {
        // Messages() belongs to the world in use, so the trainer's is chosen before sending.
        // Settling delivers the messages before the caller checks their effect on the trainee.
        trainer.Use();
        send(Messages());
        ASSERT_TRUE(classroom.Settle(trainer, trainee));
        trainee.Use();
    }

    ClassroomFixture classroom{GetParam()};
    Participant& trainer = classroom.AddTrainer();
    Participant& trainee = classroom.AddTrainee("seat");
};

INSTANTIATE_TEST_SUITE_P(, ApplicationMessagesTest, testing::Values(Transport::Room, Transport::Lan),
                         [](const auto& info) { return info.param == Transport::Lan ? "Lan" : "Room"; });

TEST_P(ApplicationMessagesTest, OnlyAConfiguredApplicationIsOpened) {
    const TemporaryFolder folder;
    // Maps an application's name to the command that starts it. The file made by touch proves that
    // the command ran, while the other program does not exist and cannot be started.
    ClassroomSettings::Get().applications = {{"org.viewer", {"touch", folder / "opened"}}, {"org.gone", {"/no/such"}}};
    Bytes received;
    Messages().applicationStatus->receviedAction = [&](const auto& msg) { received = msg.applicationMessageValues; };

    FromTrainer([&](MessangerController& messages) {
        // A command is not a name, a configured name with something after it is another name, and
        // org.gone fails to start. Since a successful opening makes the trainee quit, the missing
        // quit request below shows that none of the texts opened anything.
        for (const char* text : {"touch", "/bin/true", "org.viewer; true", "org.gone", ""}) {
            messages.applicationOpen->Send(text, trainee.id);
        }
        // Only the lower-case form of the configured package name is accepted. The {9} sent next
        // under the name as configured would otherwise have replaced these bytes in received.
        messages.applicationStatus->Send("org.orvale", {1, 0, 255}, trainee.id);
        messages.applicationStatus->Send("Org.Orvale", {9}, trainee.id);
    });
    EXPECT_FALSE(trainee.world.QuitRequested());
    EXPECT_THAT(received, ElementsAre(1, 0, 255));

    // A status message that names another configured application opens that application and makes
    // the trainee quit.
    FromTrainer([&](MessangerController& messages) { messages.applicationStatus->Send("org.viewer", {}, trainee.id); });
    EXPECT_TRUE(trainee.world.QuitRequested());
    // The command runs as a process of its own, so its file may appear some time after the quit
    // request.
    EXPECT_TRUE(classroom.Until(trainer, [&] { return FileExists(folder / "opened"); }));
}

TEST_P(ApplicationMessagesTest, QuitReachesListedTraineesAlone) {
    const auto quit = [&](MessangerController& messages) { messages.applicationQuit->Send(trainee.id); };
    FromTrainer(quit);
    // These come from the trainee, in this order, as its answer to the quit.
    EXPECT_THAT(trainer.TakeMessages(), ElementsAre("66 false", "69 true", "73 Training,Waiting"));

    trainer.Use();
    // Takes the trainee off the trainer's roster but leaves the connection as it is. The quit must
    // then not be sent, which shows by the lack of an answer.
    UserListViewController::Instance()->PlayerLeave(trainee.id);
    FromTrainer(quit);
    EXPECT_THAT(trainer.TakeMessages(), IsEmpty());
}

TEST_P(ApplicationMessagesTest, TheAddressNameTravelsOverTheLanAndTellsOfChanges) {
    std::string changes;
    Messages().addressName->onValueChanged.Subscribe([&](const std::string& name) { changes += name; });
    // The second "a" is no change, so the LAN gives "ab". Through a room the name does not arrive
    // at all.
    FromTrainer([&](MessangerController& messages) {
        for (const char* name : {"a", "a", "b"}) messages.addressName->Send(name, trainee.id);
    });
    EXPECT_EQ(changes, GetParam() == Transport::Lan ? "ab" : "");
}

}  // namespace
}  // namespace orvale

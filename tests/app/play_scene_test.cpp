/*
 * Plays scenarios to their various ends and checks what each end leaves behind: the text log, the
 * uploads and the messages to a trainer. The first test hands plots straight to the play scene.
 * The fixture publishes a scenario to a test cloud, signs a trainee in and lets each test break
 * off a play, or ask for an end when none is open; a whole play then follows, and its uploads must
 * be the only ones. The last test watches the end from the trainer's side of a classroom.
 */
#include <gmock/gmock.h>

#include "accounts/records/examination_manager.h"
#include "classroom/executor/client_messanger_function.h"
#include "content/resources/resource_manager.h"
#include "content/storage/path_caller.h"
#include "engine/common.h"
#include "engine/plot/plot.h"
#include "engine/plot/plot_manager.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/scenes/scene_names.h"
#include "engine/settings/settings.h"
#include "platform/device/background_jobs.h"
#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "tests/support/classroom_fixture.h"
#include "tests/support/plot_script.h"
#include "tests/support/screen.h"
#include "tests/support/test_application.h"
#include "tests/support/trainee_fixture.h"

namespace orvale {
namespace {

// Joins the files of the log folder in whatever order the directory lists them, which is
// unspecified, so search the result for a line and do not rely on the order of files. A file that
// cannot be read counts as empty.
std::string TextLog() {
    std::string lines;
    for (const auto& file : std::filesystem::directory_iterator(PathCaller::GetTextLog())) {
        lines += ReadTextFile(file.path()).ValueOr("");
    }
    return lines;
}

TEST(PlayScene, PlaysTheLoadedPlotsToTheEndAndLogsIt) {
    TestApplication app;
    // The input scene empties the registry as it starts.
    ASSERT_TRUE(app.Drive("run 0.1"));
    Settings::Get().TrainingMode = Constants::ClientTrainingMode::Group;
    // The category id and the name come back in the log line as [safety/避難訓練], and the play count
    // of 2 reaches the plot as 3.
    ResourceManager::Get().Select({.id = "s1", .name = "避難訓練", .categories = {{.id = "safety"}}, .playCount = 2});
    // The text waited for belongs to the second plot, so its appearance proves that the first one
    // handed over. The value must be made global in the first plot to be readable in the second.
    InnerResourceManager::Instance().SetPlotObject(ParsePlots(R"(
        plot first
        set_value value_id plays value 0 play_count yes
        set_global_value plays
        next second
        plot second
        create_panel ui_kind world panel_id p
        create_ui ui_kind world panel_id p item_id t type text text_value 二番目のプロット font_size 20 width 300 height 100
        @1 exit)"));
    Scenes().Load("Deze");

    ASSERT_TRUE(app.Drive("wait-text 二番目のプロット"));
    EXPECT_EQ(CurrentPlot().GetParameter("plays"), 3);
    // Long enough for the exit, which is set for one second.
    ASSERT_TRUE(app.Drive("run 1.5"));
    EXPECT_TRUE(Contains(
        TextLog(),
        "[通常　] コンテンツ再生完了によって終了 : モード=[Group / False] : 終了したコンテンツ=[safety/避難訓練]"));
}

// A trainee in self-study, in a scenario that has taken two answers and ends once the flag "over" is set.
class ScenarioEnding : public testing::Test, public TraineeFixture {
protected:
    void SetUp() override {
        // The first selection holds 12 points against a maximum of 10 and comes at 3.5 seconds: it
        // is uploaded as 10 points and 3 seconds. The second names a value and a stopwatch that
        // were never set and gives 0 and 0. The other two, one for question 2.5 and one without a
        // stopwatch, yield no upload. The wait for "over" then holds the play open until a test
        // decides how it ends.
        const Data::Plot plot = ParsePlots(R"(
            stopwatch_start watch_id w
            set_value value_id points value 12
            @3.5 select_answer question_id 1 answer_id 2 value_id points min 0 max 10 watch_id w
            select_answer question_id 2 answer_id 1 value_id unset min -5 max 5 watch_id unstarted
            select_answer question_id 2.5 answer_id 1 value_id points min 0 max 10 watch_id w
            select_answer question_id 4 answer_id 1 value_id points min 0 max 10
            set_flag answered
            wait flag over
            exit)")
                                    .front();
        cloud::ScenarioSource source = SmallScenario("s1");
        source.record.name = "点検";
        source.plots = {WriteRecord(plot)};
        cloud.Publish(source);
        ASSERT_TRUE(SignIn());
    }

    // Returns with the play still open: the flag is set after the last selection, and the plot
    // then waits. If the scenario could not be opened, that failure is passed on as it is.
    testing::AssertionResult Answer() {
        const testing::AssertionResult opened = app.Drive("click 点検\nwait-scene Deze");
        return opened ? Until("the answers", [] { return CurrentPlot().GetFlag("answered"); }) : opened;
    }

    // As "question/choice point of most in seconds".
    std::vector<std::string> Answers() const {
        std::vector<std::string> answers;
        for (const cloud::Fields& form : cloud.Posts("PostQuestionData")) {
            answers.push_back(fmt::format("{}/{} {} of {} in {}", form.Get("question_num"), form.Get("choice"),
                                          form.Get("point"), form.Get("max_point"), form.Get("time")));
        }
        return answers;
    }
    // The same address receives other kinds of form too, and those are not counted.
    auto Views() const {
        return std::ranges::count_if(cloud.Posts("Contents_Play_Info_2"),
                                     [](const cloud::Fields& form) { return form.Get("Ty") == "2"; });
    }

    // The uploads are sent in order, so any of an earlier play would be there too.
    void ExpectOnlyAWholePlayToCount() {
        ASSERT_TRUE(Answer());
        // Releases the waiting plot, which goes on to its exit.
        CurrentPlot().SetFlag("over");
        ASSERT_TRUE(app.Drive("wait-text シナリオが終了しました。前の画面に戻ります。\nlook 0 0"));
        SaveScreenshot("scenario-end.png");
        ASSERT_TRUE(app.Drive("wait-scene Deze_pre_input"));
        // Waits for at least the expected numbers and then compares exactly, so uploads left over
        // from a broken-off play show up as a surplus.
        ASSERT_TRUE(Until("the uploads", [&] { return Answers().size() >= 2 && Views() >= 1; }));
        EXPECT_THAT(Answers(), testing::ElementsAre("1/2 10 of 10 in 3", "2/1 0 of 5 in 0"));
        EXPECT_EQ(Views(), 1);
    }
};

TEST_F(ScenarioEnding, TheEndButtonSendsNothing) {
    ASSERT_TRUE(Answer());
    // The play has already taken its answers when the button ends it, so there is something that
    // could wrongly be sent.
    ASSERT_TRUE(app.Drive("click SelfOpen\nclick SelfStop\nwait-text [終了]\nwait-scene Deze_pre_input"));
    EXPECT_FALSE(ExaminationManager::Instance()->isAnswerSheet());
    EXPECT_TRUE(Contains(TextLog(), "コンテンツ終了ボタンによって終了 : モード=[Self / False]"));
    ExpectOnlyAWholePlayToCount();
}

TEST_F(ScenarioEnding, AnUnloadSendsNothing) {
    ASSERT_TRUE(Answer());
    // Leaves the play scene without ending the scenario, so neither the notice nor a log line
    // about an end may appear.
    Scenes().Load(SceneNames::kInput);
    ASSERT_TRUE(app.Drive("wait-scene Deze_pre_input"));
    EXPECT_FALSE(Shows("[終了]"));
    EXPECT_FALSE(Contains(TextLog(), "によって終了"));
    ExpectOnlyAWholePlayToCount();
}

TEST_F(ScenarioEnding, AForcedEndThatFoundNoScenarioDoesNotSpoilTheNext) {
    // No play is open at this point. If the request were kept, it would strike the play that
    // follows.
    ClientMessangerFunction::EndScenario();
    ExpectOnlyAWholePlayToCount();
}

TEST(ScenarioEndingInClass, TheTrainerHearsThatTheTraineeWaits) {
    ClassroomFixture classroom;
    Participant& trainer = classroom.AddTrainer();
    Participant& trainee = classroom.AddTrainee("A");
    ASSERT_TRUE(classroom.Settle(trainer, trainee));
    // Drops the messages from joining, so that those taken at the end come from the scenario.
    trainer.TakeMessages();

    // Makes the trainee's world the current one, which the singletons used below belong to.
    trainee.Use();
    if (!trainee.world.Find<BackgroundJobs>()) trainee.world.Provide<BackgroundJobs>(trainee.world.Queue(), 1);
    // A plot that consists of an exit ends as soon as it starts.
    InnerResourceManager::Instance().SetPlotObject(ParsePlots("exit"));
    Common::Instance().Plot->StartScenario();
    ASSERT_TRUE(classroom.Until(trainee, [&] { return trainee.Shows("[終了]"); }));
    ASSERT_TRUE(classroom.Settle(trainer, trainee));
    // Other messages may arrive in between and the order is left open; of the two that matter,
    // just the endings are compared.
    EXPECT_THAT(trainer.TakeMessages(),
                testing::IsSupersetOf({testing::EndsWith(" false"), testing::EndsWith("73 Training,Waiting")}));
}

}  // namespace
}  // namespace orvale

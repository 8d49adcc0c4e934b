/*
 * Ends a played scenario in one of four ways. EndScenario reads the cause from the force-stop
 * flag, ClassifyEnding combines it with the settings, and Conclude runs the one function that
 * matches. Each of these writes a log line. Outside a pack they also open the return popup, while
 * inside a pack they set a course status instead. AbandonScenario bypasses all of this and only
 * resets state.
 */
#include "engine/plot/scenario_end.h"

#include "engine/common.h"
#include "engine/dialogs/dialog_const.h"
#include "engine/neighbours.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/services/stopwatch_manager.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

using neighbours::ScenarioSummary;

constexpr std::string_view kEndedByButton = "[通常　] コンテンツ終了ボタンによって終了";
constexpr std::string_view kEndedByCompletion = "[通常　] コンテンツ再生完了によって終了";

// Owns the uploads. They outlast the play scene and the engine's services, which are halted soon after the end.
class ScenarioUploads : public Singleton<ScenarioUploads> {
public:
    static void Run(Routine upload) {
        // The first upload creates the holder and later ones share it. Without KeepAcrossScenes,
        // the holder would go with the play scene and take its running uploads along.
        if (!Instance()) Node::Create("ScenarioUploads").Add<ScenarioUploads>().GetNode().KeepAcrossScenes();
        Instance()->StartRoutine(std::move(upload));
    }
};

// An empty plot list gives false, so a scenario without plots still passes through the normal
// ending.
bool FirstPlotIsNameless() {
    const std::vector<Data::Plot>& plots = InnerResourceManager::Instance().Plots();
    return !plots.empty() && plots.front().plotId.empty();
}

void ReturnToPreviousScreen() {
    neighbours::ShowReturnPopup(DialogConst::Title::END, DialogConst::Message::COMPLETE_SCENARIO);
    neighbours::ReportNothingPlaying();
}

void LogEndOutsidePack(std::string_view cause, const ScenarioSummary& scenario) {
    const Settings& settings = Settings::Get();
    neighbours::WriteTextLog(fmt::format("{} : モード=[{} / {}] : 終了したコンテンツ=[{}{}]", cause,
                                         NameOf(settings.TrainingMode), settings.FreeMode ? "True" : "False",
                                         scenario.categoryPath, scenario.name));
}

void Complete() {
    // Read once at the start, so the view count, the study history and the log line below all name
    // the same scenario.
    const ScenarioSummary scenario = neighbours::CurrentScenario();
    const std::string user = neighbours::SignedInUserName();
    Log::Debug("回答データ送信：");
    ScenarioUploads::Run(neighbours::SendAnswerSheet());
    ScenarioUploads::Run(neighbours::PostViewCount(user, scenario.id));
    ReturnToPreviousScreen();
    if (Settings::Get().isQD && neighbours::HasMessageHolder()) {
        // The category path is sent without its slashes: "a/b/" becomes "ab".
        ScenarioUploads::Run(neighbours::PostSelfStudyHistory(user, neighbours::kSelfStudyPersonNumber,
                                                              ReplaceAll(scenario.categoryPath, "/", ""), scenario.id));
    }
    LogEndOutsidePack(kEndedByCompletion, scenario);
}

void Stop() {
    LogEndOutsidePack(kEndedByButton, neighbours::CurrentScenario());
    // The answers are discarded here, whereas Complete sends them.
    neighbours::DeleteAnswerSheet();
    ReturnToPreviousScreen();
}

void CompleteInPack() {
    const neighbours::CoursePosition position = neighbours::TraineeCoursePosition();
    neighbours::WriteTextLog(fmt::format("{} : パック=[{}] : 再生完了コンテンツ=[{}/{}/{}]", kEndedByCompletion,
                                         Settings::Get().Pack, position.scenario, position.lesson,
                                         neighbours::CurrentScenario().id));
    // Control goes back to the course through this status; no popup is opened on this path.
    neighbours::SetCourseStatus("next_update");
}

void StopInPack() {
    const neighbours::CourseStart start = neighbours::CourseStartPosition();
    neighbours::WriteTextLog(fmt::format("{} : パック=[{}] : 進捗巻き戻し先=[{}/{}/{}]", kEndedByButton,
                                         Settings::Get().Pack, start.bind, start.lesson, start.content));
    neighbours::DeleteAnswerSheet();
    neighbours::SetCourseStatus("return_login");
}

void Conclude(Ending ending) {
    // There is no default case, so a new ending needs its own case here, or the scenario would
    // close without a log line or a way back.
    switch (ending) {
        case Ending::Completed: return Complete();
        case Ending::Stopped: return Stop();
        case Ending::CompletedInPack: return CompleteInPack();
        case Ending::StoppedInPack: return StopInPack();
    }
}

}  // namespace

Ending ClassifyEnding(EndedBy cause, const Settings& settings) {
    // The pack is tested first, so the training mode and free mode have no say inside one.
    if (settings.InsidePack()) return cause == EndedBy::EndButton ? Ending::StoppedInPack : Ending::CompletedInPack;
    // Before any mode is chosen, the end button counts as a completed play.
    const bool hasMode = settings.FreeMode || settings.TrainingMode != Constants::ClientTrainingMode::Before;
    // Outside a pack, the end button with FreeMode on gives Stopped. With FreeMode off and the
    // mode still Before, hasMode is false and the result is Completed, so the answers are
    // uploaded.
    return cause == EndedBy::EndButton && hasMode ? Ending::Stopped : Ending::Completed;
}

void EndScenario() {
    // Leaves before anything is reset or recorded, including the force-stop flag.
    if (FirstPlotIsNameless()) return;
    neighbours::ResetSelfVideoControls();
    // The cause must be read before the flag is cleared below. The flag is cleared so that the
    // next scenario does not count as stopped by the button.
    const EndedBy cause = neighbours::IsForcePlayStop() ? EndedBy::EndButton : EndedBy::LastPlot;
    if (cause == EndedBy::EndButton) {
        Common::Instance().Stopwatch->ClearWatchs();
        neighbours::ClearForcePlayStop();
    }
    Conclude(ClassifyEnding(cause, Settings::Get()));
    neighbours::ResetVideoTracker();
}

void AbandonScenario() {
    neighbours::ResetSelfVideoControls();
    neighbours::ResetVideoTracker();
    neighbours::DeleteAnswerSheet();
    Common::Instance().Stopwatch->ClearWatchs();
}

}  // namespace orvale::inline BV::inline Tessaryn

/*
 * Gives the engine access to the scenario, the video, the classroom messages and the records of
 * courses and examinations. The functions keep no state of their own and look up the object
 * concerned at every call. Queries answer with an empty or neutral value when that object is
 * absent, and commands are then mostly skipped. HasMessageHolder is the shared guard for whatever
 * goes through Messages().
 */
#include "accounts/course/continuous_playback_manager.h"
#include "accounts/course/pack_scenario_manager.h"
#include "accounts/records/examination_manager.h"
#include "accounts/records/study_records.h"
#include "catalogue/view_count.h"
#include "classroom/lan/project_network_manager.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/popups/popup_manager.h"
#include "content/cloud/s3_connection.h"
#include "content/logs/text_log_manager.h"
#include "content/resources/resource_manager.h"
#include "engine/neighbours.h"
#include "frontend/orientation/get_orientation_camera.h"
#include "media/play_panel/play_controller.h"
#include "media/screens/ui_video.h"
#include "media/tracking/video_content_manager.h"
#include "media/video.h"

namespace orvale::neighbours {

ScenarioSummary CurrentScenario() {
    const std::optional<JsonScenario>& scenario = ResourceManager::Get().scenario;
    // Without a loaded scenario every field of the summary is at its default.
    if (!scenario) return {};
    return {scenario->id, scenario->name, ScenarioCategory::CategoryPath(*scenario), scenario->playCount};
}

std::string SignedInUserName() {
    const S3Connection* client = S3Connection::Instance();
    return client ? client->userName : std::string();
}

void WriteTextLog(const std::string& line) {
    TextLogManager::WriteTextLog(line);
}

Routine PostViewCount(std::string account, std::string scenarioId) {
    // No coroutine itself: it returns the routine of the update, and the caller has to run it.
    return UpdateViewCount::UpdateViewCountInc(std::move(account), std::move(scenarioId));
}

void BuildVideoLayer(Node& layer) {
    layer.Add<Video>();
}

void ClearVideo() {
    Video::Instance().Clear();
    // The video is cleared in any case, the player canvas only if there is a play panel that has
    // one.
    if (UIController* playerCanvas = PlayerCanvasController()) playerCanvas->Clear();
}

ItemTemplate VideoItemTemplate() {
    // The template is a function, so each call builds a new video item under the parent it is
    // given.
    return [](Node& parent) -> UIItem& { return UIPicture::Build<UIVideo>(parent, "Video"); };
}

UIController* PlayerCanvasController() {
    PlayController* panel = PlayController::Instance();
    // Null means either no panel or a panel without a canvas. The pointer is not the caller's to
    // delete.
    return panel ? panel->controllerCanvas : nullptr;
}

void RebuildVideoTable() {
    // Cleared before it is set up again, so the new table does not start on top of the old
    // contents.
    Video::Instance().Clear();
    Video::Instance().SetVideo();
}

bool IsForcePlayStop() {
    const PlayController* panel = PlayController::Instance();
    return panel && panel->isForcePlayStop;
}

void ClearForcePlayStop() {
    if (PlayController* panel = PlayController::Instance()) panel->isForcePlayStop = false;
}

void ResetSelfVideoControls() {
    PlayController* panel = PlayController::Instance();
    // Both steps need the panel: its self-study area is hidden first, then the controls in it are
    // reset.
    if (!panel) return;
    panel->SelfStudyArea().SetActive(false);
    panel->ResetSelfVideoControllUI();
}

void ResetVideoTracker() {
    if (VideoContentManager* tracker = VideoContentManager::Instance()) tracker->Initialize();
}

Constants::Orientation FacedWall() {
    const GetOrientationCamera* tracker = GetOrientationCamera::Instance();
    // Unknown stands for a missing tracker, so callers must be ready for that value.
    return tracker ? tracker->nowOrientation : Constants::Orientation::Unknown;
}

void ShowReturnPopup(std::string_view title, std::string_view message) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->ErrorAlert(title, message, "", PopupManager::RETURM_START, AfterAlert::ReturnToInputScene);
}

bool HasMessageHolder() {
    // Messages() gives a reference and cannot say that nothing is there, so ask this before using
    // it.
    return MessangerController::Instance() != nullptr;
}

void ReportNothingPlaying() {
    if (HasMessageHolder()) Messages().ReportWaiting();
}

void ReportWaiting() {
    if (HasMessageHolder()) Messages().clientStatusMessanger->SendTraining(ClientStatus::Waiting);
}

bool IsPausedByTrainer() {
    // The order matters: without messages the second half is not evaluated and the answer is not
    // paused.
    return HasMessageHolder() && Messages().pause->isPause;
}

std::optional<std::string> LanHostAddress() {
    const ProjectNetworkManager* lan = ProjectNetworkManager::Instance();
    // A manager alone is not enough, since the address is taken from the live connection. No value
    // means that there is no host to ask at present.
    if (!lan || !lan->Client().IsConnected()) return std::nullopt;
    return ContentHostOf(lan->Client().Connection());
}

CourseStart CourseStartPosition() {
    const ContinuousPlaybackManager* sequencer = ContinuousPlaybackManager::Instance();
    // Without a sequencer the default start position is returned.
    if (!sequencer) return {};
    return {sequencer->start.bind, sequencer->start.lesson, sequencer->start.content};
}

CoursePosition TraineeCoursePosition() {
    // Both numbers come from one copy of the trainee's data, so they belong together.
    const UserDataInfo trainee = CourseTrainee();
    return {trainee.now_scenario, trainee.now_lesson};
}

void SetCourseStatus(std::string_view status) {
    if (ContinuousPlaybackManager* sequencer = ContinuousPlaybackManager::Instance()) sequencer->status = status;
}

bool CourseCommandFlag(const std::string& commandId) {
    const ContinuousPlaybackManager* sequencer = ContinuousPlaybackManager::Instance();
    // Without a sequencer every command's flag reads as false.
    return sequencer && sequencer->GetCommandFlag(commandId);
}

void RecordAnswer(const GivenAnswer& answer) {
    ExaminationManager* exam = ExaminationManager::Instance();
    // An answer given while there is no examination manager is dropped without notice.
    if (exam)
        exam->SetAnswer(answer.questionId, answer.answerId, answer.point, answer.min, answer.max,
                        answer.elapsedSeconds);
}

Routine SendAnswerSheet() {
    ExaminationManager* exam = ExaminationManager::Instance();
    // Finishes without sending anything if there is no sheet; otherwise the caller's wait lasts
    // until the result has been sent.
    if (exam && exam->isAnswerSheet()) co_await exam->SendResult();
}

void DeleteAnswerSheet() {
    if (ExaminationManager* exam = ExaminationManager::Instance()) exam->DeleteAnswerSheet();
}

Routine PostSelfStudyHistory(std::string account, std::string personNumber, std::string category,
                             std::string scenarioId) {
    // The texts are owned by the parameters and moved on, so the routine does not depend on
    // strings of the caller.
    return SelfModeHistoryUpdate::UpdateHistory(std::move(account), std::move(personNumber), std::move(category),
                                                std::move(scenarioId));
}

}  // namespace orvale::neighbours

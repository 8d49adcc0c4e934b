/*
 * Gives each training mode one path that stores the mode, changes the panel and fills in its
 * texts. The _Message variants supply fixed wording to the general methods. A failure to join is
 * recognised by its text, which starts a routine that later puts the usual text back.
 */
#include "frontend/scene/client_mode_controller.h"

#include "engine/settings/settings.h"
#include "frontend/guide_texts.h"
#include "frontend/neighbours.h"
#include "frontend/scene/input_scene_manager.h"

namespace orvale {
namespace {

using Mode = Constants::ClientTrainingMode;
using Panel = Constants::ClientInputPanel;

constexpr double kFailureSeconds = 3;

std::string JoinFailureText() {
    return fmt::format("研修ルーム<{}>に接続できませんでした。", neighbours::TraineeRoomName());
}

// Returns the input scene, when it is there.
InputSceneManager* Enter(Mode mode, Panel panel) {
    // Stored before the panel changes, so code that runs during the change reads the new mode. It
    // is stored even when there is no input scene.
    Settings::Get().TrainingMode = mode;
    InputSceneManager* scene = InputSceneManager::Instance();
    if (scene) scene->ChangePanel(panel);
    return scene;
}

}  // namespace

void ClientModeController::OnStart() {
    neighbours::HandModeSwitchesToRoomConnection();
}

void ClientModeController::ChangeSelfMode(std::string_view title, std::string_view text) {
    const InputSceneManager* scene = Enter(Mode::Self, Panel::Self);
    if (!scene) return;
    scene->TopPanel->SetGuideTitle(title);
    scene->TopPanel->SetGuideText(text);
    // The text itself is the signal, so ChangeSelfMode called directly with the same wording is
    // timed too.
    if (text == JoinFailureText()) StartRoutine(MessageChange());
}

void ClientModeController::ChangeGroupMode(std::string_view title, std::string_view text) {
    const InputSceneManager* scene = Enter(Mode::Group, Panel::Wait);
    if (!scene) return;
    scene->GroupPanel->SetGuideTitle(title);
    scene->GroupPanel->SetGuideText(text);
}

void ClientModeController::ChangeBeforeMode(bool show, std::string_view title) {
    if (const InputSceneManager* scene = Enter(Mode::Before, Panel::Signin))
        scene->SigninPanel->ShowSwitchSigninPanel(show, title);
}

void ClientModeController::ChangeSelfMode_MessageSelect() {
    ChangeSelfMode(Guide::kSelfTitle, Guide::kSelfText);
}

void ClientModeController::ChangeSelfMode_MessageFailure() {
    ChangeSelfMode(Guide::kSelfTitle, JoinFailureText());
}

void ClientModeController::ChangeGroupMode_MessageWait() {
    ChangeGroupMode(Guide::kGroupTitle, Guide::kGroupText);
}

Routine ClientModeController::MessageChange() {
    co_await Seconds(kFailureSeconds);
    const InputSceneManager* scene = InputSceneManager::Instance();
    // The scene is looked up again because it may have gone during the wait. The comparison leaves
    // alone a text that was set in the meantime.
    if (scene && scene->TopPanel->GuideText() == JoinFailureText()) scene->TopPanel->SetGuideText(Guide::kSelfText);
}

}  // namespace orvale

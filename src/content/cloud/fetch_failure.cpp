/*
 * Reports an object that has been given up. After logging it and clearing `successDL`,
 * ErrorDownload either asks for a new login, in a running course, or raises an alert, informs the
 * pre-download's listener and changes the guide text. A cancellation takes the same path with an
 * error made up for it.
 */
#include "content/cloud/fetch_failure.h"

#include "content/neighbours.h"
#include "content/resources/resource_manager.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/dialogs/dialog_const.h"
#include "engine/scenes/scene_names.h"
#include "engine/settings/settings.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

bool CourseIsRunning() {
    const std::string& pack = Settings::Get().Pack;
    return pack != Settings::kNoPack && pack != Settings::kSelfStudyPack;
}

void AskToLogInAgain() {
    ClientDialogManager& dialogs = *ClientDialogManager::Instance();
    // A dialog that is already open stays, so a series of failures does not pile up dialogs.
    if (dialogs.openDialog) return;
    const std::string message =
        "コンテンツのダウンロードに失敗しました\nもう一度、ログインからやり直してください\n"
        "(繰り返し失敗する場合は、管理者へ連絡してください)\n>>>" +
        ResourceManager::Get().scenarioName;
    dialogs.CallDialog("再生準備に失敗しました", message, "確認", [] { Scenes().Load(SceneNames::kQdLogin); });
}

}  // namespace

void ErrorDownload(const ObjectFetch& fetch, const Error& error) {
    Log::Info("失敗したオブジェクト：\nKey : {}\nFolderKind : {}", fetch.Key(), fetch.folderKind);
    ResourceManager::Get().successDL = false;
    // A pre-download goes on to the alert even during a course, so that its listener hears of the
    // failure below.
    if (!fetch.preDl && CourseIsRunning()) return AskToLogInAgain();

    using enum neighbours::AfterAlert;
    // The input scene fetches the list as it starts, so a return after that failure would never end.
    const bool stay = fetch.preDl || fetch.target != ObjectFetch::Target::File;
    const std::string message = fmt::format("{}{}{}", fetch.Key(), DialogConst::Message::ERROR_DOWNLOAD, error.message);
    neighbours::AlertDownloadFailure(DialogConst::Title::ERROR, message, stay ? Stay : ReturnToInputScene);
    if (fetch.preDl) fetch.preDl->OnScenarioFailed(fetch.scenario.id);
    neighbours::ShowGuideText("ダウンロードに失敗しました");
}

void DownloadCancelled(const JsonScenario& scenario) {
    // The fetch has the target File and no listener, so outside a course the alert leads back to
    // the input scene.
    ErrorDownload(ObjectFetch::FileOf(scenario, "", scenario.id + ".json"), Error{"ダウンロードをキャンセルしました"});
}

}  // namespace orvale

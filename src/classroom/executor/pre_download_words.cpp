// ClientMessangerFunction: pre-downloading scenarios, and deleting them.

#include "catalogue/downloads/pre_download_manager.h"
#include "classroom/executor/client_messanger_function.h"
#include "content/storage/path_caller.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

int CountOf(const Scenarios& scenarios) {
    return static_cast<int>(scenarios.size());
}

Scenarios FirstOfEachKey(const std::string& keys) {
    Scenarios chosen;
    for (const std::string& key : Split(keys, ",")) {
        if (const JsonScenario* scenario = Catalogue::FindByKey(key)) chosen.push_back(*scenario);
    }
    return chosen;
}

Scenarios PreDownloadSelectScenario(const std::string& keys) {
    Scenarios chosen;
    for (const std::string& key : Split(keys, ",")) {
        for (const JsonScenario& scenario : Catalogue::Entries()) {
            Log::Debug("合体{}", StatusKey(scenario));
            if (StatusKey(scenario) == key) chosen.push_back(scenario);
        }
    }
    return chosen;
}

// No keys means everything in the download folder.
void Delete(Scenarios targets, std::string_view keys) {
    PreDownloadManager& runs = *PreDownloadManager::Instance();
    runs.dialog = ProgressDialog::OpenForDelete(CountOf(targets));
    runs.targetScenarios = std::move(targets);
    runs.PreDLDelete(keys);
}

}  // namespace

void ClientMessangerFunction::PreDownloadStart_Execute() {
    ShowDownloadProgress(CountOf(Catalogue::Entries()), "");
    PreDownloadManager::Instance()->PreDLStart(Catalogue::Entries());
}

void ClientMessangerFunction::Pre_DownloadSelectStart(const std::string& keys) {
    Scenarios targets = FirstOfEachKey(keys);
    Log::Debug("Pre_DownloadSelectStart : {}", keys);
    Log::Debug("******{}", targets.size());
    ShowDownloadProgress(CountOf(targets), "ダウンロード中です...");
    PreDownloadManager::Instance()->PreDLStart(std::move(targets));
}

void ClientMessangerFunction::PreDonwloadStart_SelectScenarios(const std::string& keys) {
    Scenarios targets = PreDownloadSelectScenario(keys);
    if (targets.empty()) return Log::Debug("ClientMessagerFunction : 事前ダウンロード対象がありません");
    ShowDownloadProgress(CountOf(targets), "事前ダウンロード");
    PreDownloadManager::Instance()->PreDLStart(std::move(targets));
}

void ClientMessangerFunction::ShowDownloadProgress(int scenarioCount, std::string_view title) {
    if (const Ref<Dialog> open = ClientDialogManager::Instance()->openDialog) open->CloseDialog();
    ProgressDialog& dialog = ProgressDialog::OpenForDownload(scenarioCount, title);
    PreDownloadManager::Instance()->dialog = dialog;
    StartRoutine(dialog.WaitCloseDialog());
}

void ClientMessangerFunction::Pre_DownloadDelete_Execute() {
    for (const JsonScenario& scenario : Catalogue::Entries()) {
        Log::Debug("存在するか確認 : {}/{}", PathCaller::GetScenarioDownloadPath().string(), StatusKey(scenario));
    }
    Delete(Catalogue::OnDevice(), "");
}

void ClientMessangerFunction::PreDonwloadDelete_SelectScenarios(const std::string& keys) {
    Log::Debug("選択シナリオリソース削除：{}", keys);
    Scenarios targets = PreDownloadSelectScenario(keys);
    if (targets.empty()) {
        PreDownloadManager::Instance()->ClearManagerInnerData();
        return Log::Debug("ClientMessagerFunction : 削除対象がありません");
    }
    Delete(std::move(targets), keys);
    Log::Debug("PreDonwloadDelete_SelectScenarios：末端");
}

void ClientMessangerFunction::PreDownloadCancel() {
    PreDownloadManager::Instance()->Cancel();
}

}  // namespace orvale::inline Brookvane::inline Network

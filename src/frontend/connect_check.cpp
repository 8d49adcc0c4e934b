/*
 * Runs an endless loop that tests the LAN or the cloud, waits, and then acts on `NetAccess`. Good
 * and failed tests feed two counters that decide when an outage or a recovery is logged. They also
 * adjust the training mode, the status line and the panels, where an input scene exists. The loop
 * chooses between LAN and cloud anew in each round.
 */
#include "frontend/connect_check.h"

#include "content/cloud/s3_connection.h"
#include "content/logs/text_log_manager.h"
#include "engine/dialogs/dialog_const.h"
#include "engine/settings/settings.h"
#include "frontend/guide_texts.h"
#include "frontend/scene/client_mode_controller.h"
#include "frontend/scene/input_scene_manager.h"
#include "frontend/services.h"
#include "media/neighbours.h"
#include "platform/http/http_client.h"
#include "platform/rooms/room_client.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

using Mode = Constants::ClientTrainingMode;
using neighbours::LinkStatus;

constexpr std::chrono::seconds kProbeTimeout{5};
constexpr int kStatusOk = 200;
constexpr int kFailuresToLogOutage = 10;
constexpr double kSecondsToConfirmReconnection = 10;

// False on the LAN transport whatever the token says, so the cloud branches below don't run there.
bool SignedInToCloud() {
    return !neighbours::UsesLanTransport() && S3Connection::Instance()->isIdToken;
}

bool WaitsWithoutDownload(const InputSceneManager& scene) {
    return scene.GroupPanel->Shown() && !Contains(scene.GroupPanel->GuideText(), Guide::kDownload);
}

// The title tells a group wait from other guides in the same panel. An open top or settings panel
// rules it out.
bool LeftBehindByGroup(const InputSceneManager& scene) {
    return !scene.TopPanel->Shown() && !scene.SettingPanel->Shown() && WaitsWithoutDownload(scene) &&
           scene.GroupPanel->GuideTitle() == Guide::kGroupTitle;
}

}  // namespace

Mode ConnectCheck::CoppyMode(Mode mode, Mode coppyMode) {
    // Relies on the enum's order: a value above Group yields `coppyMode`.
    return mode <= Mode::Group ? mode : coppyMode;
}

void ConnectCheck::OnCreate() {
    GetNode().KeepAcrossScenes();
    StartRoutine(ConnectCheckLoop());
}

Routine ConnectCheck::ConnectCheckLoop() {
    while (true) {
        if (neighbours::UsesLanTransport()) {
            TestLan();
        } else {
            co_await TestCloud();
        }
        co_await Seconds(waitTime);
        // Read again after the wait, so a change made to it in the meantime counts. In the cloud
        // case a round lasts `waitTime` plus the probe, which may take up to its five-second
        // timeout.
        if (Settings::Get().NetAccess) {
            OnGoodTest();
        } else {
            OnFailedTest();
        }
    }
}

void ConnectCheck::TestLan() {
    const bool active = neighbours::LanIsActive();
    Log::Debug("p2p : {}", active ? "True" : "False");
    // `NetAccess` still holds the earlier result here, so the drop is announced on the change from
    // good to bad and not on each failed test. The assignment must stay below.
    if (!active && Settings::Get().NetAccess)
        neighbours::AnnounceLanDrop(DialogConst::Title::DISCONNECT, "接続が切断されました。再接続試行中です。");
    Settings::Get().NetAccess = active;
}

Routine ConnectCheck::TestCloud() {
    const HttpResponse response =
        co_await Service<HttpClient>().Head(FrontEndSettings::Get().watchdogProbe, {.timeout = kProbeTimeout});
    // Other success codes, such as 204, count as a failed test.
    Settings::Get().NetAccess = response.Succeeded() && response.status == kStatusOk;
}

void ConnectCheck::OnGoodTest() {
    CountGoodTest();
    // A trainee who signed out during the outage has no mode to go back to.
    if (const std::optional<Mode> saved = std::exchange(tempMode, std::nullopt); saved && SignedInToCloud()) {
        Log::Debug("保存していたモードに変更 : {}", NameOf(*saved));
        Settings::Get().TrainingMode = CoppyMode(*saved, Settings::Get().TrainingMode);
    }
    // At most one of these two steps runs, as SignedInToCloud is false on the LAN. They come last
    // so that the panels follow the mode as it finally stands.
    if (neighbours::UsesLanTransport()) KeepInLanGroup();
    if (SignedInToCloud()) FollowTrainingMode();
}

void ConnectCheck::CountGoodTest() {
    if (disconnectCount == 0) return;
    if (!reconnectTime) reconnectTime = Time().now;
    // If the first good test falls at second 100, one at 110 is not enough and one at 111 confirms
    // the recovery.
    if (Time().now - *reconnectTime <= kSecondsToConfirmReconnection) return;
    TextLogManager::WriteTextLog("[注意　] 再接続を確認 : ");
    reconnectTime.reset();
    disconnectCount = 0;
}

void ConnectCheck::KeepInLanGroup() {
    Settings::Get().TrainingMode = Mode::Group;
    const InputSceneManager* scene = InputSceneManager::Instance();
    // While the line still reads as ShowAndRemember left it, there is nothing to redo.
    // OnFailedTest shows its status without remembering it, so the first good test after a LAN
    // outage gets past this check when the texts differ.
    if (!scene || neighbours::LinkStatusText() == status) return;
    // A waiting panel that already shows may be telling of a scenario that is being prepared.
    if (!scene->GroupPanel->GetNode().ActiveSelf()) ClientModeController::Instance()->ChangeGroupMode_MessageWait();
    ShowAndRemember(LinkStatus::Connected);
}

void ConnectCheck::FollowTrainingMode() {
    const Mode mode = Settings::Get().TrainingMode;
    // In cloud use the line says connected for group mode only, even though the test itself was
    // good.
    ShowAndRemember(mode == Mode::Group ? LinkStatus::Connected : LinkStatus::Disconnected);

    const InputSceneManager* scene = InputSceneManager::Instance();
    if (!scene) return;
    ClientModeController& modes = *ClientModeController::Instance();
    // This runs after every good test, so each change of screen first checks that the fitting
    // panel isn't already there.
    if (mode == Mode::Group && !scene->GroupPanel->GetNode().ActiveSelf()) modes.ChangeGroupMode_MessageWait();
    if (mode == Mode::Self && LeftBehindByGroup(*scene)) modes.ChangeSelfMode_MessageSelect();
    if (mode == Mode::Before && !scene->SigninPanel->Shown()) modes.ChangeBeforeMode(true, SigninTitle::kReady);
}

void ConnectCheck::OnFailedTest() {
    CountFailedTest();
    // On the LAN or signed out, only the status line changes and the training mode stays.
    if (!SignedInToCloud()) return neighbours::ShowLinkStatus(LinkStatus::Disconnected);
    Log::Error("接続テスト : ネットNG : 自習 : {}", NameOf(Settings::Get().TrainingMode));
    // The room connection handles its own drops.
    if (!neighbours::TraineeRoomClient().InRoom()) FallBackToSelfMode();
}

void ConnectCheck::CountFailedTest() {
    ++disconnectCount;
    // One failure ends the run of good tests, so the ten seconds start afresh with the next good
    // one.
    const bool wasRecovering = std::exchange(reconnectTime, std::nullopt).has_value();
    // Comparing for equality keeps a long outage to a single log entry, since the count goes on
    // rising past 10.
    if (!wasRecovering && disconnectCount == kFailuresToLogOutage)
        TextLogManager::WriteTextLog("[注意　] 切断を確認 : ");
}

void ConnectCheck::FallBackToSelfMode() {
    Log::Debug("ルーム外のため、自習モードへ変更");
    tempMode = std::exchange(Settings::Get().TrainingMode, Mode::Self);
    neighbours::ShowLinkStatus(LinkStatus::NoInternet);
    const InputSceneManager* scene = InputSceneManager::Instance();
    // A group panel whose guide mentions a download is left on show.
    if (scene && WaitsWithoutDownload(*scene)) ClientModeController::Instance()->ChangeSelfMode_MessageSelect();
}

void ConnectCheck::ShowAndRemember(LinkStatus kind) {
    neighbours::ShowLinkStatus(kind);
    // Reads the text back instead of keeping `kind`, because KeepInLanGroup compares texts.
    status = neighbours::LinkStatusText();
}

}  // namespace orvale

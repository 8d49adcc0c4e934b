#include "sharing/capture/texture_sender.h"

#include "classroom/lan/project_network_manager.h"
#include "classroom/room/photon_network_manager.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas_placement.h"
#include "frontend/rig/save_camera.h"
#include "runtime/core/log.h"
#include "sharing/pictures/picture_messages.h"

namespace orvale::inline Brookvane::inline Orvale::inline VR {
namespace {

constexpr float kFastPeriod = 0.3333f;
constexpr float kTooShortPeriod = 0.5f;

bool TrainerWantsPictures() {
    const Settings& settings = Settings::Get();
    return settings.TrainingMode == Constants::ClientTrainingMode::Group &&
           (IsZoomTarget() || settings.ClientListType != Constants::ClientListContentType::Mini);
}

}  // namespace

template <class Connection>
void TextureSender::Follow(Connection& connection) {
    connection.onStartClientEvent.Subscribe(*this, [this] {
        Log::Debug("Manager_onStartClientEvent");
        connected = true;
    });
    connection.onStopClientEvent.Subscribe(*this, [this] { connected = false; });
}

void TextureSender::OnCreate() {
    NetworkUtility::IsP2P() ? Follow(*ProjectNetworkManager::Instance()) : Follow(PhotonNetworkManager::Instance());
    PictureMessages::Get().sendTextureType->SetReceiveAction(*this, [this](bool) {
        countSendTimerSec = sendTimerSec;
        UpdateTextureSize();
    });
}

void TextureSender::OnStart() {
    if (sendTimerSec <= kTooShortPeriod) sendTimerSec = 1;
    countSendTimerSec = sendTimerSec;
}

void TextureSender::OnStep() {
    if (!TrainerWantsPictures()) return;
    if (connected) {
        UpdateSendCheckInterval();
    } else {
        countSendTimerSec = sendTimerSec;
    }
}

// The period is added to what is left, so the schedule keeps its phase.
void TextureSender::UpdateSendCheckInterval() {
    const Constants::SendTextureMode mode = Settings::Get().SendTextureMode;
    if (mode == Constants::SendTextureMode::NONE) return;
    countSendTimerSec -= Time().delta;
    if (countSendTimerSec > 0) return;
    countSendTimerSec += mode == Constants::SendTextureMode::FRAME ? kFastPeriod : sendTimerSec;
    Send();
}

void TextureSender::Send() {
    // Without a rig in use there is no trainee's view, whatever camera the scene may hold.
    if (!SaveCamera::Instance() || !SaveCamera::Instance()->GetHeadObject()) return;
    SetCapture();
    if (!capture) return;
    UpdateTextureSize();
    capture->UpdateBlock();
}

void TextureSender::SetCapture() {
    Camera* source = ViewerCamera();
    if (capture && capture->Source() == source) return;
    if (capture) capture->GetNode().Destroy();
    capture = source ? &RenderCameraCaputer::CreateCapture(*source) : nullptr;
    if (!capture) return;
    capture->OnCaptured.Subscribe(*this, [texture = capture->GetTexture()] {
        PictureMessages::Get().networkTexture->SendTexture(texture, AlphaChannel::Drop);
    });
}

void TextureSender::UpdateTextureSize() {
    const bool zoomed = IsZoomTarget();
    SplitAndCombine::Get().changeQualityEncodeToJPG = zoomed ? ZoomQuality : thumbnailQuality;
    if (!capture) return;
    const int height = zoomed ? zoomHeight : thumbnailHeight;
    capture->SetTextureSize(zoomed ? zoomWidth : thumbnailWidth,
                            SaveCamera::HeadsetRigActive() ? height * 9 / 16 : height);
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline VR

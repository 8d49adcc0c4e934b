#include "sharing/projection/host_projection_manager.h"

#include <algorithm>

#include "classroom/messages/messanger_controller.h"
#include "classroom/network_utility.h"
#include "classroom/room/custom_properties.h"
#include "classroom/scenario_stage.h"
#include "content/resources/resource_manager.h"
#include "engine/commands/general_key.h"
#include "engine/common.h"
#include "engine/settings/settings.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_manager.h"
#include "engine/ui/ui_metrics.h"
#include "engine/ui/world_ui.h"
#include "platform/crypto/random.h"
#include "sharing/pictures/picture_messages.h"

namespace orvale {
namespace {

namespace Argument = Const::GeneralKey;
using Frame = ProjectionScreen::Frame;

constexpr int kDefaultSide = 10;
constexpr int kDefaultDepth = 15;
constexpr std::size_t kPanelIdLength = 72;
constexpr char kFreeItem[] = "freeHost";
// Over the scenario's own panels.
constexpr int kSlotSortOrder = 10;

// So that no scenario's panel has the same id. Bytes beyond the last whole round of the alphabet are passed over, so
// that every character is as likely as any other.
std::string GeneratePassword(std::size_t length) {
    constexpr std::string_view passwordChars = "0123456789abcdefghijklmnopqrstuvwxyz";
    constexpr std::size_t kFairBytes = 256 / passwordChars.size() * passwordChars.size();
    std::string password;
    while (password.size() < length) {
        const std::uint8_t number = RandomBytes(1).front();
        if (number < kFairBytes) password += passwordChars[number % passwordChars.size()];
    }
    return password;
}

// As on a world panel, the depth counts from the plane of the scenario's UI.
ProjectionScreen& AddSlot(Node& parent, int index) {
    Node& canvas = parent.AddChild(fmt::format("Slot{}", index));
    canvas.SetLocalEuler({0, 360.f * static_cast<float>(index) / HostProjectionManager::kSlotCount, 0});
    canvas.SetLocalPosition(canvas.LocalRotation() * kForward * UIMetrics::kPlaneDistance);
    canvas.Add<Canvas>().sortOrder = kSlotSortOrder;
    return canvas.AddChild("Picture").Add<ProjectionScreen>();
}

// None until a picture is complete, also after the buffers were cleared; a screen keeps its last one meanwhile.
TexturePtr ProjectedPicture() {
    const auto binaries = PictureMessages::Get().hostProjection->GetBinaries();
    return binaries.empty() ? nullptr : binaries.front()->GetTexture();
}

void Set(Arguments& args, std::string_view key, float value) {
    args.Set(std::string(key), FormatFloat(value));
}

void Set(Arguments& args, std::string_view key, int value) {
    args.Set(std::string(key), std::to_string(value));
}

Arguments OnPanel(const std::string& kind, const std::string& panelId) {
    return {{std::string(Argument::UIKind), kind}, {std::string(Argument::PanelId), panelId}};
}

}  // namespace

void HostProjectionManager::ReceivingPort(const std::string& msg) {
    Log::Debug("HostProjectManager : {}", msg);
    const std::optional<HostProjectionCommand> command = HostProjectionCommand::Parse(msg);
    if (!command) return;
    mode = command->mode.value_or(mode);
    layout.kind = command->kind.value_or(layout.kind);
    if (command->slot) {
        target = std::clamp(*command->slot, 0, kSlotCount - 1);
        Log::Debug("ターゲット：{}", target);
    }

    const std::optional<JsonScenario>& scenario = ResourceManager::Get().scenario;
    if (mode == ProjectionMode::Free) {
        SetValues(scenario ? scenario->freeUnique : std::nullopt);
        StartFreeHostProjection();
    } else {
        DestroyFreeHostProjection();
    }
    if (mode == ProjectionMode::Fixed) {
        SetValues(scenario ? scenario->fixedEightSide : std::nullopt);
    } else {
        HideFixedHostProjection();
    }
}

ProjectionScreen* HostProjectionManager::FreeImage() const {
    return freeImage && !freeImage->GetNode().Doomed() ? freeImage.Get() : nullptr;
}

ItemTemplate HostProjectionManager::FreeImageTemplate() {
    return [this](Node& parent) -> UIItem& {
        UIPicture& item = UIPicture::Build(parent, "HostProjection");
        freeImage = item.Picture().GetNode().Add<ProjectionScreen>();
        return item;
    };
}

void HostProjectionManager::OnCreate() {
    panelId = std::string(UIManager::HostProjection) + GeneratePassword(kPanelIdLength);
    for (int index = 0; index < kSlotCount; ++index) images[index] = &AddSlot(GetNode(), index);
    InitializeValues();
}

void HostProjectionManager::OnStep() {
    FollowScene();
    if (Settings::Get().TrainingMode != Constants::ClientTrainingMode::Group) {
        Withdraw();
        if (mode == ProjectionMode::Free) return;
    }

    mode == ProjectionMode::Fixed ? UpdateFixedTexture() : HideFixedHostProjection();
    mode == ProjectionMode::Free ? UpdateFreeTexture() : DestroyFreeHostProjection();

    if (mode == ProjectionMode::Off) {
        InitializeValues();
    } else if (IsZoomTarget()) {
        Messages().hostProjectionFromClient->Send(fmt::format("{0},{1}", layout.width, layout.height));
    }
}

void HostProjectionManager::InitializeValues() {
    layout = {
        .width = kDefaultSide, .height = kDefaultSide, .zPos = kDefaultDepth, .kind = std::string(Argument::World)};
    target = 0;
}

void HostProjectionManager::SetValues(const std::optional<JsonProjectionData>& data) {
    if (data && data->width > 0 && data->height > 0) {
        Log::Debug("dataがある : {} / {}", data->width, data->height);
        layout = *data;
        return;
    }
    Log::Debug("dataがnull / 幅・高さのどちらかが 0以下");
    layout.width = layout.height = kDefaultSide;
    layout.zPos = kDefaultDepth;
    layout.alpha = 1;
    layout.isFrame = layout.isTransparent = layout.isPullOutBackground = false;
}

// Only the play scene has a place for a free panel, and only there is the room's word taken up again.
void HostProjectionManager::FollowScene() {
    if (!InPlayScene()) {
        if (mode == ProjectionMode::Free) ReceivingPort("send/true/fixed/7");
    } else if (mode == ProjectionMode::Off && !NetworkUtility::IsP2P()) {
        const RoomTable properties = PhotonCustomPropertiesManager::RoomProperties();
        const auto command = properties.GetText(PhotonCustomPropertiesConst::TAG_HOST_PROJECTION);
        if (command) ReceivingPort(*command);
    }
}

// Outside group training a fixed projection ends, and a free one waits unseen.
void HostProjectionManager::Withdraw() {
    if (mode == ProjectionMode::Off) return;
    PictureMessages::Get().hostProjection->Clear();
    if (mode == ProjectionMode::Fixed) {
        mode = ProjectionMode::Off;
    } else if (ProjectionScreen* screen = FreeImage()) {
        screen->Hide();
    }
}

void HostProjectionManager::UpdateFixedTexture() {
    const TexturePtr texture = ProjectedPicture();
    if (!texture) return;
    ProjectionScreen& shown = *images[target];
    shown.GetNode().SetSize(Vec2(layout.width, layout.height));
    shown.GetNode().SetLocalPosition(Vec3(layout.xPos, layout.yPos, layout.zPos));
    shown.Show(texture, layout.isTransparent ? layout.alpha : 1, layout.isFrame ? Frame::Shown : Frame::Hidden);
    for (ProjectionScreen* slot : images) {
        if (slot != &shown) slot->Hide();
    }
}

void HostProjectionManager::HideFixedHostProjection() {
    for (ProjectionScreen* slot : images) {
        if (slot->Showing()) slot->Hide();
    }
}

void HostProjectionManager::StartFreeHostProjection() {
    if (const ProjectionScreen* screen = FreeImage()) return screen->GetNode().SetActive(true);
    CreatePanel();
    CreateHostProjection();
}

void HostProjectionManager::CreatePanel() {
    Arguments args = OnPanel(layout.kind, panelId);
    if (layout.kind == Argument::World) {
        Set(args, Argument::X, layout.xRot);
        Set(args, Argument::Y, layout.yRot);
    } else if (layout.kind == Argument::Fixed) {
        Set(args, Argument::X, layout.xPos);
        Set(args, Argument::Y, layout.yPos);
        Set(args, Argument::Z, layout.zPos);
    }
    Common::Instance().UI->CreatePanel(args);
    beforePanelKind = layout.kind;
}

void HostProjectionManager::CreateHostProjection() const {
    Arguments args = OnPanel(layout.kind, panelId);
    args.Set(std::string(UIManager::Type), std::string(UIManager::HostProjection));
    args.Set(std::string(Argument::ItemId), kFreeItem);
    args.Set(std::string(Argument::Name), kFreeItem);
    Set(args, Argument::Width, layout.width);
    Set(args, Argument::Height, layout.height);
    if (layout.kind == Argument::World) {
        // Scenario records are written for these crossed axes.
        Set(args, Argument::Y, layout.xPos);
        Set(args, Argument::X, layout.yPos);
        Set(args, Argument::Z, layout.zPos);
    }
    Common::Instance().UI->CreateItem(args);
}

void HostProjectionManager::UpdateFreeTexture() {
    if (!FreeImage()) StartFreeHostProjection();
    ProjectionScreen* screen = FreeImage();
    const TexturePtr texture = ProjectedPicture();
    if (!screen || !texture) return;
    if (const auto* panel = screen->GetNode().FindInParents<WorldUIPanel>(); panel && panel->GetNode().NextSibling()) {
        panel->GetNode().SetParent(panel->GetNode().Parent());
    }
    // The layout's frame and transparency flags are for the slots; a free panel is always framed, at its own alpha.
    screen->Show(texture, layout.alpha, Frame::Shown);
}

void HostProjectionManager::DestroyFreeHostProjection() {
    const ProjectionScreen* screen = FreeImage();
    if (!screen) return;
    Common::Instance().UI->DestoryPanel(beforePanelKind, panelId);
    screen->GetNode().Destroy();
}

}  // namespace orvale

#include "sharing/tuning/tuning_rows.h"

#include "classroom/room/ping_status.h"
#include "media/play_panel/panel_button.h"
#include "runtime/core/log.h"
#include "runtime/core/numbers.h"
#include "sharing/call/call_volume.h"
#include "sharing/capture/texture_sender.h"
#include "sharing/pictures/split_and_combine.h"

namespace orvale {
namespace {

constexpr int kHighestToGrow = 1024;
constexpr int kLowestToShrink = 128;

constexpr Box kName{{-130, 0}, {300, 52}};
constexpr Box kDownButton{{70, 0}, {64, 52}};
constexpr Box kValue{{159, 0}, {100, 52}};
constexpr Box kUpButton{{248, 0}, {64, 52}};

constexpr Box kVolumeName{{-192, 0}, {176, 52}};
constexpr Box kMinButton{{-56, 0}, {80, 52}};
constexpr Box kMinusButton{{24, 0}, {64, 52}};
constexpr Box kVolumeValue{{92, 0}, {64, 52}};
constexpr Box kPlusButton{{160, 0}, {64, 52}};
constexpr Box kMaxButton{{240, 0}, {80, 52}};

TextureSender& Sender() {
    return *TextureSender::Instance();
}

}  // namespace

void TuningRow::OnCreate() {
    Node& node = GetNode();
    AddLabel(node, "ParamName", kName, name, TextRole::Caption, TextAnchor::MiddleLeft);
    paramValue = &AddLabel(node, "ParamValue", kValue, "");
    PanelButton::AddTo(node, node.Name() + "Down", kDownButton, "", Icon::Down).SetAction([this] { OnClickDown(); });
    PanelButton::AddTo(node, node.Name() + "Up", kUpButton, "", Icon::Up).SetAction([this] { OnClickUp(); });
}

void SizeRow::Grow() {
    if (height > kHighestToGrow) return;
    width += SIZE;
    height += SIZE;
}

bool SizeRow::Shrink() {
    if (height < kLowestToShrink) return false;
    width -= SIZE;
    height -= SIZE;
    return true;
}

ChangeParameter::ChangeParameter() : NumberRow("閾値(低品質)", PingStatus::Instance()->NOMAL_MODE) {}

ChangeParameter2::ChangeParameter2()
    : NumberRow("送信テクスチャ品質", SplitAndCombine::Get().changeQualityEncodeToJPG) {}

ChangeParameter3::ChangeParameter3() : SizeRow("送信画像 Zoom(縦横)", Sender().zoomWidth, Sender().zoomHeight) {}

void ChangeParameter3::OnClickUp() {
    Grow();
    Log::Debug("ZoomHeight :{}", Value());
}

void ChangeParameter3::OnClickDown() {
    if (Shrink()) Log::Debug("ZoomHeight :{}", Value());
}

ChangeParameter4::ChangeParameter4() : SizeRow("送信画像(縦横)", Sender().thumbnailWidth, Sender().thumbnailHeight) {}

void ChangeParameter4::OnClickUp() {
    Grow();
    Log::Debug("Thumbnail :{}", Value());
}

void ChangeParameter4::OnClickDown() {
    Shrink();
    Log::Debug("Thumbnail :{}", Value());
}

void VolumeRow::OnCreate() {
    Node& node = GetNode();
    AddLabel(node, "ParamName", kVolumeName, "通話の音量", TextRole::Caption, TextAnchor::MiddleLeft);
    PanelButton::AddTo(node, "MinVolume", kMinButton, "最小").SetAction(VolumeTest::MinVolume);
    PanelButton::AddTo(node, "MinusVolume", kMinusButton, "", Icon::Down).SetAction(VolumeTest::MinusVolume);
    volumeValue = &AddLabel(node, "ParamValue", kVolumeValue, "");
    PanelButton::AddTo(node, "PlusVolume", kPlusButton, "", Icon::Up).SetAction(VolumeTest::PlusVolume);
    PanelButton::AddTo(node, "MaxVolume", kMaxButton, "最大").SetAction(VolumeTest::MaxVolume);
}

void VolumeRow::OnStep() {
    volumeValue->SetText(FormatFloat(VolumeChange::Get().volume));
}

void AddTuningRows(Node& page) {
    float top = page.Size().y / 2;
    const auto nextRow = [&](std::string name) -> Node& {
        const Box box{{0, top - TuningRow::kSize.y / 2}, TuningRow::kSize};
        top -= TuningRow::kSize.y + Theme::kGap;
        return AddBox(page, std::move(name), box);
    };
    nextRow("PingThreshold").Add<ChangeParameter>();
    nextRow("PictureQuality").Add<ChangeParameter2>();
    nextRow("ZoomSize").Add<ChangeParameter3>();
    nextRow("ThumbnailSize").Add<ChangeParameter4>();
    nextRow("CallVolume").Add<VolumeRow>();
}

}  // namespace orvale

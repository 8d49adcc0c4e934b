/*
 * Builds a window with two gauges and a name label, and moves their bars and texts on request. The
 * open functions take the dialog from ClientDialogManager and go straight on to its setters, which
 * need the widgets that OnCreate makes. Callers pick a widget by one of the header's words, which
 * SelectBar and SelectText turn into a pointer. OnStep waits for the time that OpenForDownload
 * sets, and then puts in the cancel button.
 */
#include "catalogue/dialogs/progress_dialog.h"

#include "catalogue/downloads/pre_download_manager.h"
#include "catalogue/services.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/dialogs/dialog_const.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

constexpr std::string_view TAG = "ProgressDialog";

constexpr float kWidth = 824;
constexpr float kLabelHeight = 44;
constexpr float kBarHeight = 24;
constexpr float kGaugeHeight = kLabelHeight + Theme::kGap / 2 + kBarHeight;
constexpr float kGaugeGap = 2 * Theme::kGap;
// Two gauges with a gap between them, then Theme::kGap and the content label. With a kGap of 8 a
// gauge is 72 high, and the whole is 2 * 72 + 16 + 8 + 44 = 212.
constexpr float kHeight = 2 * kGaugeHeight + kGaugeGap + Theme::kGap + kLabelHeight;

void Tint(const ProgressBar& bar, Color color) {
    bar.Fill().Get<Image>()->color = color;
}

}  // namespace

ProgressDialog& ProgressDialog::OpenForDownload(int scenarioCount, std::string_view title) {
    ProgressDialog& dialog = ClientDialogManager::Instance()->CallProgressDialog(
        title, "事前ダウンロードを実行中です。\n電源を切らないでください。");
    dialog.SetValueBar(TOP, 0, scenarioCount);
    dialog.cancelOfferedAt = Time().now + CatalogueSettings::Get().cancelAfterSeconds;
    return dialog;
}

ProgressDialog& ProgressDialog::OpenForDelete(int scenarioCount) {
    ProgressDialog& dialog = ClientDialogManager::Instance()->CallProgressDialog(
        "削除中...", "事前ダウンロードデータを削除中です。\n電源を切らないでください。");
    dialog.SetBarColor(DELETE);
    dialog.SetValueBar(TOP, 0, scenarioCount);
    dialog.SetText(UNDER, "削除中コンテンツ");
    return dialog;
}

void ProgressDialog::OnCreate() {
    Dialog::OnCreate();
    Node& area = Window().ReserveContent({kWidth, kHeight});
    // Positions are centres, measured from the middle of the area with y growing upwards. This
    // puts the first gauge against the upper edge; the content label's negative y puts it against
    // the lower one.
    const float topY = (kHeight - kGaugeHeight) / 2;
    top = AddGauge(area, "Top", topY, "コンテンツ全体");
    under = AddGauge(area, "Under", topY - kGaugeHeight - kGaugeGap, "DL中コンテンツ");
    content = AddLabel(area, "ContentName", {{0, (kLabelHeight - kHeight) / 2}, {kWidth, kLabelHeight}}, "",
                       TextRole::Body, TextAnchor::MiddleLeft);
    content->color = Theme::kMutedText;
    // Scenario names are shown here, so characters that look like markup must appear as they are.
    content->style.markup = false;

    SetBarColor(DOWNLOAD);
    SetValueBar(TOP, 0, 0);
    SetValueBar(UNDER, 0, 0);
}

void ProgressDialog::OnStep() {
    Dialog::OnStep();
    if (!cancelOfferedAt || Time().now < *cancelOfferedAt) return;
    // Cleared first, so that the button is set once and later steps return early. The handler
    // captures nothing and looks the manager up when pressed, since it may be gone by then.
    cancelOfferedAt.reset();
    SetCenterButton(DialogConst::ButtonText::CANCEL, [] {
        if (PreDownloadManager* run = PreDownloadManager::Instance()) run->Cancel();
    });
}

ProgressDialog::Gauge ProgressDialog::AddGauge(Node& parent, std::string name, float y, std::string kind) {
    constexpr Vec2 kLabelSize{kWidth / 2, kLabelHeight};
    constexpr float kLabelY = (kGaugeHeight - kLabelHeight) / 2;
    Node& node = AddBox(parent, std::move(name), {{0, y}, {kWidth, kGaugeHeight}});
    ProgressBar& bar = AddProgressBar(node, "Bar", {{0, (kBarHeight - kGaugeHeight) / 2}, {kWidth, kBarHeight}});
    bar.GetNode().Get<Image>()->color = Theme::kWell;
    return {.kind = AddLabel(node, "Kind", {{-kWidth / 4, kLabelY}, kLabelSize}, std::move(kind), TextRole::Body,
                             TextAnchor::MiddleLeft),
            .value = AddLabel(node, "Value", {{kWidth / 4, kLabelY}, kLabelSize}, "", TextRole::Body,
                              TextAnchor::MiddleRight),
            .bar = bar};
}

void ProgressDialog::SetValueBar(std::string_view kind, int currentNum, int baseNum) {
    ProgressBar* bar = SelectBar(kind);
    if (!bar) return Log::Debug("{} : {}プログレスバーが取得できませんでした。", TAG, kind);
    // A base of 0, as OnCreate passes, shows an empty bar instead of dividing by zero.
    bar->SetFraction(baseNum == 0 ? 0 : static_cast<float>(currentNum) / static_cast<float>(baseNum));
    if (kind == TOP) {
        SetText(TOP_VALUE, fmt::format("[完了：{}　/　総数：{}]", currentNum, baseNum));
    } else {
        // The share is cut, not rounded: 2 of 3 gives 66%. 100LL makes the product 64 bits wide,
        // so a large count cannot overflow int.
        SetText(UNDER_VALUE, fmt::format("{}%", currentNum < 1 || baseNum == 0 ? 0 : 100LL * currentNum / baseNum));
    }
}

void ProgressDialog::SetText(std::string_view kind, std::string_view text) {
    Text* label = SelectText(kind);
    if (!label) return Log::Debug("{} : {}テキストが取得できませんでした。", TAG, kind);
    label->SetText(text);
}

void ProgressDialog::SetBarColor(std::string_view kind) {
    if (kind != DOWNLOAD && kind != DELETE) return;
    Tint(*top.bar, Color::Hex(kind == DOWNLOAD ? 0x0D748B : 0xD94929));
    Tint(*under.bar, Color::Hex(kind == DOWNLOAD ? 0x598C06 : 0xF06522));
}

ProgressBar* ProgressDialog::SelectBar(std::string_view kind) const {
    if (kind == TOP) return top.bar.Get();
    return kind == UNDER ? under.bar.Get() : nullptr;
}

Text* ProgressDialog::SelectText(std::string_view kind) const {
    if (kind == TOP) return top.kind.Get();
    if (kind == TOP_VALUE) return top.value.Get();
    if (kind == UNDER) return under.kind.Get();
    if (kind == UNDER_VALUE) return under.value.Get();
    return kind == CONTENT ? content.Get() : nullptr;
}

}  // namespace orvale

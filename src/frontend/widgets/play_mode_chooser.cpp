/*
 * Builds one row for the automatic choice and one for each entry of a table, then marks the
 * current one every frame. Clicks only call the play mode manager; the marks are read back from
 * the settings, so the rows hold no choice of their own. fixedModes is filled in the table's
 * order, and the step pairs the two by index.
 */
#include "frontend/widgets/play_mode_chooser.h"

#include <algorithm>
#include <array>

#include "catalogue/neighbours.h"
#include "engine/settings/settings.h"
#include "frontend/widgets/menu_widgets.h"
#include "media/play_mode_manager.h"

namespace orvale {
namespace {

using Constants::QualityMode;

struct FixedMode {
    QualityMode mode;
    const char* name;
    const char* label;
    const char* explanation;
    void (*choose)();
};

constexpr std::array kFixedModes{
    FixedMode{QualityMode::Normal, "NormalPlayMode", "通常配信", "通常の画質でストリーミング再生します",
              PlayModeManager::ChangeNormalPlayMode},
    FixedMode{QualityMode::Low, "LowPlayMode", "低帯域配信", "画質を抑えて、通信量を減らします",
              PlayModeManager::ChangeLowPlayMode},
    FixedMode{QualityMode::Download, "PreDLPlayMode", "事前ダウンロード", "端末に保存済みの動画を再生します",
              PlayModeManager::ChangePreDLMode},
};

constexpr std::string_view kAutomaticLabel = "自動選択：";

std::string_view LabelOf(QualityMode mode) {
    const auto found = std::ranges::find(kFixedModes, mode, &FixedMode::mode);
    return found == kFixedModes.end() ? "" : found->label;
}

}  // namespace

void PlayModeChooser::OnCreate() {
    Node& node = GetNode();
    // Four rows have three gaps between them, so one gap is added before dividing and taken off
    // each row: a height of 430 with gaps of 10 gives rows of 100.
    const float rowHeight = (node.Size().y + Theme::kGap) / (kFixedModes.size() + 1) - Theme::kGap;
    Column rows({{}, node.Size()});
    automatic = AddMenuRow(node, "AutoPlayMode", rows.Next(rowHeight), Icon::Ring, std::string(kAutomaticLabel),
                           "通信状況に合わせて切り替えます");
    automatic->OnClick.Subscribe(PlayModeManager::ChangeAutoPlayMode);
    for (const FixedMode& each : kFixedModes) {
        Button& row = AddMenuRow(node, each.name, rows.Next(rowHeight), Icon::Ring, each.label, each.explanation);
        row.OnClick.Subscribe(each.choose);
        fixedModes.emplace_back(row);
    }
}

void PlayModeChooser::OnStep() {
    const Settings& settings = Settings::Get();
    const bool isAutomatic = neighbours::PlayModeIsAutomatic();
    MarkChosen(*automatic, isAutomatic);
    // In automatic mode the label also names the quality in use, as in 自動選択：低帯域配信 for Low; a
    // quality outside the table adds nothing.
    automatic->label->SetText(fmt::format("{}{}", kAutomaticLabel, isAutomatic ? LabelOf(settings.Quality) : ""));
    for (std::size_t i = 0; i < kFixedModes.size(); ++i)
        MarkChosen(*fixedModes[i], !isAutomatic && settings.PlayMode == kFixedModes[i].mode);
}

}  // namespace orvale

/*
 * Keeps one updater per value id as a child node. Each step, an updater reads its parameter from
 * the current plot, adds the rates of the set flags, applies the bounds and writes the result
 * back, so the bounds also act while no flag is set.
 */
#include "engine/plot/plot_value_update_manager.h"

namespace orvale::inline BV::inline Tessaryn {

float PlotValueUpdate::GetValue(const std::string& flag, float rate) {
    return CurrentPlot().GetFlag(flag) ? rate : 0;
}

void PlotValueUpdate::OnStep() {
    // CurrentPlot() would otherwise make an idle plot.
    if (valueId.empty() || !Common::Instance().Plot->Exist()) return;
    Plot& plot = CurrentPlot();
    float value = plot.GetParameter(valueId);
    // From 10, set flags with rates 2 and -5 give 8.5 after half a second.
    for (const auto& [flag, rate] : pairs) value += GetValue(flag, rate) * Time().delta;
    if (MinValue && value < *MinValue) {
        value = *MinValue;
    } else if (MaxValue && value > *MaxValue) {
        value = *MaxValue;
    }
    plot.SetParameter(valueId, value);
}

PlotValueUpdate& PlotValueUpdateManager::Get(const std::string& valueId) {
    Ref<PlotValueUpdate>& updater = pairs[valueId];
    if (!updater) updater = GetNode().AddChild(valueId).Add<PlotValueUpdate>(valueId);
    return *updater;
}

void PlotValueUpdateManager::RemoveUpdate(const std::string& valueId, const std::string& flag) {
    // Get() alone would make an updater just to remove a flag from it.
    if (pairs.contains(valueId)) Get(valueId).RemoveUpdateValue(flag);
}

void PlotValueUpdateManager::Remove(const std::string& valueId) {
    if (const auto removed = pairs.extract(valueId)) removed.mapped()->GetNode().Destroy();
}

void PlotValueUpdateManager::Clear() {
    GetNode().DestroyChildren();
    pairs.clear();
}

}  // namespace orvale::inline BV::inline Tessaryn

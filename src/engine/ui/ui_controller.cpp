/*
 * Keeps the panels of one kind of UI in a map by id and passes item calls on to them. CreatePanel
 * builds a panel, enters it in the map and then lets the derived class place it. Calls that name a
 * panel go through GetPanel, which skips one that is about to be destroyed, while calls that name
 * only an item visit the whole map. A panel leaves the map through DestroyPanel or through its own
 * destroy event.
 */
#include "engine/ui/ui_controller.h"

#include <algorithm>
#include <iterator>

#include "engine/neighbours.h"
#include "engine/settings/settings.h"

namespace orvale::inline BV::inline Tessaryn {

void UIController::CreatePanel(const std::string& panelId, std::string_view parent, float x, float y, float z) {
    if (panelId.empty() || ContainsPanel(panelId)) return;
    const UIPanel* parentPanel = GetPanel(parent);
    // A parent that is unknown or too deep does not stop the creation: the panel then goes
    // directly under the controller's node.
    const bool nested = parentPanel && !TooDeepToNest(parentPanel->Container());
    UIPanel& panel = panelPrefab(nested ? parentPanel->Container() : GetNode());
    panel.GetNode().SetName(panelId);
    panel.PanelId = panelId;
    panel.OnDestroyEvent.Subscribe(*this, [this, &panel](const std::string&) { OnDestroyPanel(panel); });
    // A namesake that is going with its parent must not pass on its place in the order.
    panels.Remove(panelId);
    panels.Set(panelId, panel);
    // Called last, so the derived class gets a panel that already has its name and can be found by
    // its id.
    OnCreatePanel(panel, panelId, x, y, z);
}

UIPanel* UIController::GetPanel(std::string_view panelId) const {
    const Ref<UIPanel>* panel = panels.Find(panelId);
    return panel && !(*panel)->GetNode().Doomed() ? panel->Get() : nullptr;
}

void UIController::DestroyPanel(std::string_view panelId) {
    if (UIPanel* panel = GetPanel(panelId)) panel->GetNode().Destroy();
    // Done at once rather than left to the destroy event, and also when GetPanel found nothing, so
    // that an entry whose node is already going is dropped too.
    panels.Remove(panelId);
}

void UIController::Clear() {
    const std::string kept = Settings::Get().Pack == Settings::kNoPack ? neighbours::HostProjectionPanelId() : "";
    // Destroying a panel may doom others nested in it. When their turn comes, DestroyPanel only
    // removes their entries.
    for (const std::string& panelId : panels.Keys()) {
        if (panelId != kept) DestroyPanel(panelId);
    }
}

void UIController::CreateItem(const ItemTemplate& itemTemplate, std::string_view panelId, const std::string& itemId,
                              const Arguments& args) {
    if (UIPanel* panel = GetPanel(panelId)) panel->CreateItem(itemTemplate, itemId, args);
}

void UIController::SetItem(UIItem& item, std::string_view panelId, std::string_view parent) {
    if (UIPanel* panel = GetPanel(panelId)) panel->SetItem(item, parent);
}

UIItem* UIController::GetItem(std::string_view itemId) const {
    for (const auto& [panelId, panel] : panels) {
        // Stops at the first match, whereas GetItems gathers the matches of all panels.
        if (UIItem* item = panel->GetItem(itemId)) return item;
    }
    return nullptr;
}

std::vector<UIItem*> UIController::GetItems(std::string_view itemId) const {
    std::vector<UIItem*> found;
    for (const auto& [panelId, panel] : panels) std::ranges::copy(panel->GetItems(itemId), std::back_inserter(found));
    return found;
}

void UIController::DestoryItem(std::string_view itemId) {
    for (const auto& [panelId, panel] : panels) panel->DestoryItem(itemId);
}

void UIController::AttachButton(std::string_view itemId, const std::function<void()>& action, bool oneShot) {
    for (const auto& [panelId, panel] : panels) panel->AttachButton(itemId, action, oneShot);
}

void UIController::AttachButton(std::string_view itemId, const std::string& processId, bool oneShot) {
    // Hands the process id to SetButton, while the overload above passes a ready function to the
    // panel's AttachButton.
    for (const auto& [panelId, panel] : panels) panel->SetButton(itemId, processId, oneShot);
}

void UIController::RemoveButton(std::string_view itemId) {
    for (const auto& [panelId, panel] : panels) panel->RemoveButton(itemId);
}

void UIController::OnDestroyPanel(const UIPanel& panel) {
    // The event can arrive after the id has been given to a new panel. Comparing addresses keeps
    // the old panel from removing its successor's entry.
    if (panels.Get(panel.PanelId) == &panel) panels.Remove(panel.PanelId);
}

}  // namespace orvale::inline BV::inline Tessaryn

/*
 * Keeps a panel's items in lists by id and passes button and destroy requests to each item that
 * shares the id. Creation nests the new item below its parent, lists it and then applies its
 * arguments. The item's destroy event takes it off the list again, and lookups pass over items
 * that are already doomed.
 */
#include "engine/ui/ui_panel.h"

#include <algorithm>

#include "engine/commands/general_key.h"
#include "engine/plot/plot.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

bool Stays(const Ref<UIItem>& item) {
    return item && !item->GetNode().Doomed();
}

}  // namespace

bool TooDeepToNest(const Node& parent) {
    constexpr int kDeepest = 200;
    int depth = 0;
    // The parent counts as 1 itself, so one with 199 ancestors still passes and one with 200 is
    // too deep.
    for (const Node* node = &parent; node; node = node->Parent()) ++depth;
    return depth > kDeepest;
}

UIItem* UIPanel::GetItem(std::string_view itemId) const {
    const auto listed = items.find(itemId);
    if (listed == items.end()) return nullptr;
    const auto first = std::ranges::find_if(listed->second, Stays);
    return first == listed->second.end() ? nullptr : first->Get();
}

std::vector<UIItem*> UIPanel::GetItems(std::string_view itemId) const {
    std::vector<UIItem*> found;
    if (const auto listed = items.find(itemId); listed != items.end()) {
        for (const Ref<UIItem>& item : listed->second) {
            if (Stays(item)) found.push_back(item.Get());
        }
    }
    return found;
}

UIItem& UIPanel::CreateItem(const ItemTemplate& itemTemplate, const std::string& itemId, const Arguments& args) {
    UIItem& item = itemTemplate(Container());
    item.Object().itemId = itemId;
    // What a ray hits is known by its node's name.
    if (!itemId.empty()) item.Object().GetCollider().GetNode().SetName(itemId);
    // Comes before EntryItem, so an item that names its own id as parent can't find itself.
    // Without a usable parent it stays in the container it was built in.
    SetParent(item, args.Get(Const::GeneralKey::Parent));
    EntryItem(item);
    item.SetArgs(args);
    return item;
}

void UIPanel::SetItem(UIItem& item, std::string_view parent) {
    if (!SetParent(item, parent)) item.GetNode().SetParent(&Container(), Keep::WorldPlacement);
    // Drops the old entry first, or an item that this panel already lists would appear twice under
    // its id.
    OnDestroyItem(item);
    EntryItem(item);
}

void UIPanel::DestoryItem(std::string_view itemId) {
    // GetItems returns a separate vector, so OnDestroyItem may change the listing without
    // upsetting this loop.
    for (UIItem* item : GetItems(itemId)) item->GetNode().Destroy();
}

void UIPanel::AttachButton(std::string_view itemId, const std::function<void()>& action, bool oneShot) {
    for (UIItem* item : GetItems(itemId)) item->Object().AttachButton(action, oneShot);
}

void UIPanel::SetButton(std::string_view itemId, const std::string& processId, bool oneShot) {
    // The id is captured by value because the click comes after this call has returned.
    AttachButton(
        itemId, [processId] { CurrentPlot().CreateProcess(processId); }, oneShot);
}

void UIPanel::RemoveButton(std::string_view itemId) {
    for (UIItem* item : GetItems(itemId)) item->Object().RemoveButton();
}

bool UIPanel::SetParent(UIItem& item, std::string_view parentId) {
    UIItem* parent = GetItem(parentId);
    if (!parent || TooDeepToNest(parent->GetNode())) return false;
    parent->Object().SetChild(item.GetNode());
    return true;
}

void UIPanel::EntryItem(UIItem& item) {
    const std::string& itemId = item.Object().itemId;
    // Empty ids stay out of the map, so looking up an empty parent id finds nothing.
    if (itemId.empty()) return;
    item.OnDestroyEvent.Subscribe(*this, [this](const UIItem& destroyed) { OnDestroyItem(destroyed); });
    items[itemId].emplace_back(item);
}

void UIPanel::OnDestroyItem(const UIItem& item) {
    // Searches under the id that the item has now, so `itemId` must not change while the item is
    // listed.
    const auto listed = items.find(item.Object().itemId);
    if (listed == items.end()) return;
    std::erase(listed->second, &item);
    if (listed->second.empty()) items.erase(listed);
}

}  // namespace orvale::inline BV::inline Tessaryn

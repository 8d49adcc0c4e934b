#include "classroom/roster/user_list_view_controller.h"

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/ui/widgets.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

constexpr float kLabelSize = 20;
// Small enough for the rows of a full class on the console.
constexpr float kMarkSize = 22;
constexpr float kMarkRoom = 38;

// A selected entry has its colours in full; the others are greyed.
constexpr Color kEntryFace = Color::Hex(0x1F6491);
constexpr Color kUnselectedTint{0.5f, 0.5f, 0.5f, 1};

void Refresh(const UserListEntry& entry) {
    if (!entry.button) return;
    entry.button->label->SetText(entry.Label());
    entry.button->faceColor = entry.selected ? kEntryFace : Theme::kControl * kUnselectedTint;
    entry.button->icon->SetEnabled(entry.selected);
}

void DestroyButton(const UserListEntry& entry) {
    if (entry.button) entry.button->GetNode().Destroy();
}

}  // namespace

std::string UserListEntry::Label() const {
    switch (state) {
        case UserState::Idle: break;
        case UserState::Playing: return name + ":再生中";
        case UserState::Preparing: return name + ":準備中";
        case UserState::Ready: return name + ":準備完了";
    }
    return name;
}

void UserListViewController::ShowIn(Node& container) {
    userListView = container;
    for (UserListEntry& entry : entries) {
        DestroyButton(entry);
        AddButtonFor(entry);
    }
}

void UserListViewController::PlayerAdd(const std::string& name, int connectionId) {
    if (name.empty()) {
        Log::Debug("コントロールアプリなのでボタン生成中止");
        return;
    }
    if (Find(connectionId)) return;
    UserListEntry& entry = entries.emplace_back(UserListEntry{.connectionId = connectionId, .name = name});
    if (userListView) AddButtonFor(entry);
    Toggle(connectionId);
}

void UserListViewController::PlayerLeave(int connectionId) {
    const auto entry = std::ranges::find(entries, connectionId, &UserListEntry::connectionId);
    if (entry == entries.end()) return;
    DestroyButton(*entry);
    entries.erase(entry);
    onPlayerLeft.Raise(connectionId);
}

void UserListViewController::Clear() {
    std::ranges::for_each(entries, DestroyButton);
    entries.clear();
}

void UserListViewController::SetState(int connectionId, UserState state) {
    UserListEntry* entry = Edit(connectionId);
    if (!entry) return;
    entry->state = state;
    Refresh(*entry);
}

void UserListViewController::Toggle(int connectionId) {
    UserListEntry* entry = Edit(connectionId);
    if (!entry) return;
    Log::Debug("{}さん", entry->name);
    selectNow = connectionId;
    if (entry->state != UserState::Idle) return;
    entry->selected = !entry->selected;
    selectSwitch = entry->selected ? "true" : "false";
    Refresh(*entry);
}

const UserListEntry* UserListViewController::Find(int connectionId) const {
    const auto entry = std::ranges::find(entries, connectionId, &UserListEntry::connectionId);
    return entry == entries.end() ? nullptr : &*entry;
}

void UserListViewController::AddButtonFor(UserListEntry& entry) {
    Button& button = AddButton(*userListView, fmt::format("User_{}", entry.connectionId), {}, entry.name,
                               ButtonKind::Normal, Icon::Check);
    button.label->style.size = kLabelSize;
    // The console is read from a desk, and a long name must stay on its button.
    button.label->style.smallest = 0;
    button.label->style.anchor = TextAnchor::MiddleLeft;
    button.label->style.markup = false;
    button.label->GetNode().Stretch({.left = kMarkRoom, .right = Theme::kGap / 2});
    button.icon->GetNode().SetSize(Vec2(kMarkSize));
    button.icon->GetNode().SetLocalPosition({kMarkRoom / 2 + 2, 0, 0});
    button.OnClick.Subscribe(*this, [this, id = entry.connectionId] { Toggle(id); });
    entry.button = button;
    Refresh(entry);
}

}  // namespace orvale::inline Brookvane::inline Network

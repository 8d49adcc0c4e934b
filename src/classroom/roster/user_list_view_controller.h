#pragma once

#include <string>
#include <vector>

#include "runtime/scene/singleton.h"
#include "runtime/ui/controls.h"

namespace orvale::inline Brookvane::inline Network {

enum class UserState { Idle, Playing, Preparing, Ready };

struct UserListEntry {
    // The name, then ":" and a word for any state but Idle.
    std::string Label() const;

    int connectionId = 0;
    std::string name;
    UserState state = UserState::Idle;
    // The trainer's commands and picture cells go to the selected trainees.
    bool selected = false;
    // None while no screen shows the list.
    Ref<Button> button;
};

// The trainer's list of trainees. It outlives scenes; a screen lends it a place for its buttons. Entries go by their
// connection id, since names may repeat, and an id without an entry is ignored.
class UserListViewController : public Singleton<UserListViewController> {
public:
    // The buttons become children of the container, which lays them out, as with a GridLayout.
    void ShowIn(Node& container);

    // A new entry is selected. An empty name, which is a trainer's, adds nothing.
    void PlayerAdd(const std::string& name, int connectionId);
    void PlayerLeave(int connectionId);
    void Clear();
    void ClearShowVideo() const { onClearShowVideo.Raise(); }

    void SetState(int connectionId, UserState state);
    // What a click on the entry does. Only an idle entry changes.
    void Toggle(int connectionId);

    // In the order they were added.
    const std::vector<UserListEntry>& Entries() const { return entries; }
    const UserListEntry* Find(int connectionId) const;

    // The connection id of the entry clicked last, and "true" or "false" for what the last toggle made of its entry.
    int selectNow = 0;
    std::string selectSwitch;

    Event<int> onPlayerLeft;
    // Whoever shows the trainees' pictures blanks them.
    Event<> onClearShowVideo;

private:
    UserListEntry* Edit(int connectionId) { return const_cast<UserListEntry*>(Find(connectionId)); }
    void AddButtonFor(UserListEntry& entry);

    std::vector<UserListEntry> entries;
    Ref<Node> userListView;
};

}  // namespace orvale::inline Brookvane::inline Network

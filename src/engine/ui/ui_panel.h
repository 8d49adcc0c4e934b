#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_item.h"

namespace orvale::inline BV::inline Tessaryn {

// Holds items by id; several may share one. An item whose destruction has been asked for no longer counts, so its id
// can be used again in the same frame.
class UIPanel : public Component {
public:
    // The node under which items and child panels are built.
    virtual Node& Container() const { return GetNode(); }
    virtual Vec3 GetPosition() const = 0;
    virtual void SetPosition(Vec3 value) = 0;
    virtual Vec3 GetRotation() const = 0;
    virtual void SetRotation(Vec3 value) = 0;

    bool Contains(std::string_view itemId) const { return GetItem(itemId) != nullptr; }
    // The one created first.
    UIItem* GetItem(std::string_view itemId) const;
    std::vector<UIItem*> GetItems(std::string_view itemId) const;

    // An item with an empty id is not listed, and goes only with its panel or its parent.
    UIItem& CreateItem(const ItemTemplate& itemTemplate, const std::string& itemId, const Arguments& args);
    // Takes in an existing item, below the item `parent` when there is one.
    void SetItem(UIItem& item, std::string_view parent = "");
    void DestoryItem(std::string_view itemId);

    void AttachButton(std::string_view itemId, const std::function<void()>& action, bool oneShot);
    // A click starts that process on the plot that is current then.
    void SetButton(std::string_view itemId, const std::string& processId, bool oneShot);
    void RemoveButton(std::string_view itemId);

    std::string PanelId;
    Event<const std::string&> OnDestroyEvent;

protected:
    void OnDestroy() override { OnDestroyEvent.Raise(PanelId); }

private:
    // False when no item has that id.
    bool SetParent(UIItem& item, std::string_view parentId);
    void EntryItem(UIItem& item);
    void OnDestroyItem(const UIItem& item);

    std::map<std::string, std::vector<Ref<UIItem>>, std::less<>> items;
};

// Drawing recurses down the tree, so a plot must not nest without end: a parent that lies too deep counts as none.
bool TooDeepToNest(const Node& parent);

// Builds a new panel under the given node.
using PanelTemplate = std::function<UIPanel&(Node& parent)>;

}  // namespace orvale::inline BV::inline Tessaryn

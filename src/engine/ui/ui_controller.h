#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_panel.h"
#include "runtime/core/ordered_map.h"

namespace orvale::inline BV::inline Tessaryn {

// Holds panels by id. An id that is unknown, or taken already, makes a call do nothing. A panel whose destruction has
// been asked for no longer counts, so its id can be used again in the same frame.
class UIController : public Component {
public:
    explicit UIController(PanelTemplate panelPrefab) : panelPrefab(std::move(panelPrefab)) {}

    // Inside the panel `parent` when there is one. What x, y and z mean is up to the kind of controller.
    void CreatePanel(const std::string& panelId, std::string_view parent, float x, float y, float z);
    UIPanel* GetPanel(std::string_view panelId) const;
    bool ContainsPanel(std::string_view panelId) const { return GetPanel(panelId) != nullptr; }
    void DestroyPanel(std::string_view panelId);
    // Destroys every panel but, outside a course pack, the one that shows the trainer's screen.
    void Clear();

    void CreateItem(const ItemTemplate& itemTemplate, std::string_view panelId, const std::string& itemId,
                    const Arguments& args);
    void SetItem(UIItem& item, std::string_view panelId, std::string_view parent = "");

    // These reach the items of that id in every panel, the oldest panel first.
    bool ContainsItem(std::string_view itemId) const { return GetItem(itemId) != nullptr; }
    UIItem* GetItem(std::string_view itemId) const;
    std::vector<UIItem*> GetItems(std::string_view itemId) const;
    void DestoryItem(std::string_view itemId);
    void AttachButton(std::string_view itemId, const std::function<void()>& action, bool oneShot);
    void AttachButton(std::string_view itemId, const std::string& processId, bool oneShot);
    void RemoveButton(std::string_view itemId);

protected:
    // Places a new panel.
    virtual void OnCreatePanel(UIPanel& panel, const std::string& panelId, float x, float y, float z) = 0;

private:
    void OnDestroyPanel(const UIPanel& panel);

    PanelTemplate panelPrefab;
    OrderedMap<std::string, Ref<UIPanel>> panels;
};

}  // namespace orvale::inline BV::inline Tessaryn

#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/ui/ui_controller.h"
#include "engine/ui/ui_image_storage.h"

namespace orvale::inline BV::inline Tessaryn {

// The front door of the scenario UI: picks the controller by "ui_kind" and the item template by "type". A missing key,
// kind, template or panel makes a call do nothing.
class UIManager : public Component {
public:
    static constexpr std::string_view Type = "type";
    static constexpr std::string_view Image = "image";
    static constexpr std::string_view Text = "text";
    static constexpr std::string_view Video = "video";
    static constexpr std::string_view HostProjection = "host_projection";

    // Takes over the registry's templates; call it once a scenario's resources are loaded.
    void Initialize();

    // "world", "fixed", or "" for the player's canvas.
    static UIController* GetController(std::string_view kind);
    // The one that "ui_kind" names.
    static UIController* GetController(const Arguments& args);
    // Nothing for a kind without a controller.
    static void ControllerAction(std::string_view kind, const std::function<void(UIController&)>& action);
    // The first item that "ui_kind" and "item_id" name.
    static UIItem* GetItem(const Arguments& args);

    void CreatePanel(std::string_view kind, const std::string& panelId, std::string_view parent, float x, float y,
                     float z);
    void CreatePanel(const Arguments& args);
    void DestoryPanel(std::string_view kind, std::string_view panelId);
    void DestroyPanel(const Arguments& args);

    // For an image, `key` names the template.
    void CreateItem(std::string_view kind, std::string_view panelId, std::string_view type, std::string_view key,
                    const std::string& itemId, const Arguments& args);
    void CreateItem(const Arguments& args);
    void DestroyItem(std::string_view kind, std::string_view itemId);
    void DestroyItem(const Arguments& args);

    // The name may be in any letter case.
    SpritePtr GetImageSprite(std::string_view name) const;
    // The key is in lower case.
    const ImageTemplate* GetImagePrefab(std::string_view key) const;
    const ItemTemplate& GetTextPrefab() const { return text; }

protected:
    void OnStart() override { Initialize(); }

private:
    ItemTemplate TemplateFor(std::string_view type, std::string_view key) const;

    std::map<std::string, Ref<const ImageTemplate>, std::less<>> images;
    ItemTemplate text;
    ItemTemplate video;
};

}  // namespace orvale::inline BV::inline Tessaryn

/*
 * Routes requests to the controller of a UI kind and picks the template from which an item is
 * built. The create and destroy calls that take Arguments read the entries and hand them to the
 * overloads with plain parameters, which reach the controller through ControllerAction. Initialize
 * fills in the templates that TemplateFor and GetImageSprite look up, so it has to run before
 * text, video or image items are created.
 */
#include "engine/ui/ui_manager.h"

#include "engine/commands/general_key.h"
#include "engine/graphics/graphic_manager.h"
#include "engine/neighbours.h"
#include "engine/resources/inner_resource_manager.h"
#include "platform/text/letter_case.h"

namespace orvale::inline BV::inline Tessaryn {

namespace Key = Const::GeneralKey;

void UIManager::Initialize() {
    InnerResourceManager& registry = InnerResourceManager::Instance();
    // Adds to the table or replaces entries of the same name; names that the registry does not
    // have are left in place.
    for (const auto& [name, image] : registry.Images()) images[name] = image;
    text = registry.text;
    video = registry.video;
}

// An empty kind is a valid one and stands for the player's canvas. Any other unknown kind gives
// null, so callers must test the result.
UIController* UIManager::GetController(std::string_view kind) {
    if (kind == Key::World) return &GraphicManager::Instance().World();
    if (kind == Key::Fixed) return &GraphicManager::Instance().Fixed();
    return kind.empty() ? neighbours::PlayerCanvasController() : nullptr;
}

UIController* UIManager::GetController(const Arguments& args) {
    const std::string* kind = args.Find(Key::UIKind);
    // A missing entry gives null, unlike an entry that is present but empty, which selects the
    // player's canvas.
    return kind ? GetController(*kind) : nullptr;
}

void UIManager::ControllerAction(std::string_view kind, const std::function<void(UIController&)>& action) {
    // An unknown kind ends here without a call, so the actions passed in can rely on having a
    // controller.
    if (UIController* controller = GetController(kind)) action(*controller);
}

UIItem* UIManager::GetItem(const Arguments& args) {
    const UIController* controller = GetController(args);
    return controller ? controller->GetItem(args.Get(Key::ItemId)) : nullptr;
}

void UIManager::CreatePanel(std::string_view kind, const std::string& panelId, std::string_view parent, float x,
                            float y, float z) {
    ControllerAction(kind, [&](UIController& controller) { controller.CreatePanel(panelId, parent, x, y, z); });
}

void UIManager::CreatePanel(const Arguments& args) {
    // Checked here because the overload below takes an empty kind for the player's canvas, and a
    // command that names no kind must not end up there.
    if (!args.Contains(Key::UIKind)) return;
    // A coordinate that is missing or is not a number counts as 0.
    const auto axis = [&](std::string_view key) { return args.Number(key).value_or(0); };
    CreatePanel(args.Get(Key::UIKind), args.Get(Key::PanelId), args.Get(Key::Parent), axis(Key::X), axis(Key::Y),
                axis(Key::Z));
}

void UIManager::DestoryPanel(std::string_view kind, std::string_view panelId) {
    ControllerAction(kind, [&](UIController& controller) { controller.DestroyPanel(panelId); });
}

void UIManager::DestroyPanel(const Arguments& args) {
    if (args.Contains(Key::UIKind)) DestoryPanel(args.Get(Key::UIKind), args.Get(Key::PanelId));
}

void UIManager::CreateItem(std::string_view kind, std::string_view panelId, std::string_view type, std::string_view key,
                           const std::string& itemId, const Arguments& args) {
    const ItemTemplate itemTemplate = TemplateFor(type, key);
    // An unknown type or image name gives an empty template, which must not be passed on to a
    // panel to be called.
    if (!itemTemplate) return;
    ControllerAction(kind,
                     [&](UIController& controller) { controller.CreateItem(itemTemplate, panelId, itemId, args); });
}

void UIManager::CreateItem(const Arguments& args) {
    if (!args.Contains(Key::UIKind)) return;
    CreateItem(args.Get(Key::UIKind), args.Get(Key::PanelId), args.Get(Type), args.Get(Key::Name),
               args.Get(Key::ItemId), args);
}

void UIManager::DestroyItem(std::string_view kind, std::string_view itemId) {
    ControllerAction(kind, [&](UIController& controller) { controller.DestoryItem(itemId); });
}

void UIManager::DestroyItem(const Arguments& args) {
    if (args.Contains(Key::UIKind)) DestroyItem(args.Get(Key::UIKind), args.Get(Key::ItemId));
}

SpritePtr UIManager::GetImageSprite(std::string_view name) const {
    // Lowers the name itself, so any spelling of the case finds the image. TemplateFor uses its
    // key as it is given.
    const ImageTemplate* image = GetImagePrefab(ToLower(name));
    return image ? image->sprite : nullptr;
}

const ImageTemplate* UIManager::GetImagePrefab(std::string_view key) const {
    const auto found = images.find(key);
    return found == images.end() ? nullptr : found->second.Get();
}

// Only the image type uses the key; for the other types it is ignored.
ItemTemplate UIManager::TemplateFor(std::string_view type, std::string_view key) const {
    if (type == Text) return text;
    if (type == Video) return video;
    if (type == HostProjection) return neighbours::HostProjectionTemplate();
    const ImageTemplate* image = type == Image ? GetImagePrefab(key) : nullptr;
    if (!image) return nullptr;
    // Holds a bare pointer to the image template, so the result must not be called once that
    // template is gone.
    return [image](Node& parent) -> UIItem& { return image->Build(parent); };
}

}  // namespace orvale::inline BV::inline Tessaryn

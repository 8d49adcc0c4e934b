/*
 * Maps the icon names to a shape and a theme colour in a fixed table, and applies the result to an
 * image.
 */
#include "catalogue/dialogs/icon_caller.h"

#include <algorithm>
#include <array>

#include "runtime/scene/node.h"
#include "runtime/ui/shapes.h"
#include "runtime/ui/theme.h"

namespace orvale::IconCaller {
namespace {

struct NamedIcon {
    std::string_view name;
    Icon shape;
    Color color;
};

// Keep the size equal to the number of rows. A spare element would have an empty name, and GetIcon
// would then find an icon for empty text.
constexpr std::array<NamedIcon, 7> kIcons{{
    {COMPLETE, Icon::Check, Theme::kSuccess},
    {UPDATE, Icon::Refresh, Theme::kAccent},
    {NOTICE, Icon::Warning, Theme::kWarning},
    {DOWNLOAD, Icon::Download, Theme::kText},
    {RED_TRASH, Icon::Trash, Theme::kDanger},
    {WHITE_TRASH, Icon::Trash, Theme::kText},
    {CLOSE, Icon::Close, Theme::kText},
}};

}  // namespace

std::optional<Picture> GetIcon(std::string_view kind) {
    const auto found = std::ranges::find(kIcons, kind, &NamedIcon::name);
    if (found == kIcons.end()) return std::nullopt;
    return Picture{IconSprite(found->shape), found->color};
}

void Show(Image& image, std::string_view kind) {
    const std::optional<Picture> picture = GetIcon(kind);
    // Hiding the node is also what tells InfomationBlock::SetText that there is no icon to make
    // room for.
    image.GetNode().SetActive(picture.has_value());
    if (!picture) return;
    image.sprite = picture->sprite;
    image.color = picture->color;
}

}  // namespace orvale::IconCaller

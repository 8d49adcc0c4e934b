#pragma once

#include <optional>
#include <string_view>

#include "runtime/ui/image.h"

// The icons of the content list, by name.
namespace orvale::IconCaller {

inline constexpr std::string_view COMPLETE = "complete";
inline constexpr std::string_view UPDATE = "update";
inline constexpr std::string_view NOTICE = "notice";
inline constexpr std::string_view DOWNLOAD = "download";
inline constexpr std::string_view RED_TRASH = "redTrash";
inline constexpr std::string_view WHITE_TRASH = "whiteTrash";
inline constexpr std::string_view CLOSE = "close";

struct Picture {
    SpritePtr sprite;
    Color color;
};

// None for any other text.
std::optional<Picture> GetIcon(std::string_view kind);
// Shows the icon on the image, or hides the image when there is no such icon.
void Show(Image& image, std::string_view kind);

}  // namespace orvale::IconCaller

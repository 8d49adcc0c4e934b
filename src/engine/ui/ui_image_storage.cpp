/*
 * Keeps sprites sorted by kind and turns them into image templates, each with the fill that
 * belongs to its kind.
 */
#include "engine/ui/ui_image_storage.h"

#include "platform/text/letter_case.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

// Indexed by Kind, so the order must follow that enum.
constexpr std::array kFills{Image::Fill::Simple, Image::Fill::Sliced, Image::Fill::Tiled};

bool IsKind(int number) {
    return number >= 0 && number < UIImageStorage::kKindCount;
}

}  // namespace

// The name is declared before the sprite and so is set first, while `shown` has not yet been moved
// from. The sprite must not be null.
ImageTemplate::ImageTemplate(SpritePtr shown, Image::Fill fill)
    : name(ToLower(shown->name)), sprite(std::move(shown)), fill(fill) {}

const UIImageStorage::Sprites* UIImageStorage::GetSprite(int kind) const {
    return IsKind(kind) ? &sprites[kind] : nullptr;
}

void UIImageStorage::SetSprite(Sprites value, int kind) {
    if (IsKind(kind)) sprites[kind] = std::move(value);
}

const std::vector<std::unique_ptr<ImageTemplate>>& UIImageStorage::Images() {
    if (!images) SetImages();
    return *images;
}

void UIImageStorage::SetImages() {
    // Destroys the earlier templates, so pointers to them must not be used afterwards.
    images.emplace();
    for (int kind = 0; kind < kKindCount; ++kind) {
        for (const SpritePtr& sprite : sprites[kind])
            images->push_back(std::make_unique<ImageTemplate>(sprite, kFills[kind]));
    }
}

void UIImageStorage::Clear() {
    // Leaves an empty list rather than none, which is why Images does not rebuild it.
    images.emplace();
    sprites = {};
}

void UIImageStorage::Initialize() {
    if (images) images->clear();
}

}  // namespace orvale::inline BV::inline Tessaryn

/*
 * Applies the arguments shared by all items and converts sizes in metres to the units of the
 * graphic.
 */
#include "engine/ui/ui_item.h"

#include "engine/commands/general_key.h"

namespace orvale::inline BV::inline Tessaryn {

namespace Key = Const::GeneralKey;

void UIItem::SetArgs(const Arguments& args) {
    SetPosition(args.Number(Key::X).value_or(0), args.Number(Key::Y).value_or(0), args.Number(Key::Z).value_or(0));
    const auto width = args.Number(Key::Width);
    const auto height = args.Number(Key::Height);
    // If just one of the two is given, the other becomes 0; if neither is, the size stays as it
    // was built.
    if (width || height) SetSize(width.value_or(0), height.value_or(0));
    Object().SetColor(args.Get(Key::Color));
    OnSetArgs(args);
}

void UIItem::SetShownSize(Vec2 metres) {
    Node& rectangle = Object().GetGraphic().GetNode();
    // At a scale of 0.01, 2 metres become a size of 200. The scale must not be 0.
    rectangle.SetSize(metres / Vec2(rectangle.LocalScale()));
}

}  // namespace orvale::inline BV::inline Tessaryn

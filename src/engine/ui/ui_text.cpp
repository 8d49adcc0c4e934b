/*
 * Builds text items and turns a command's words and numbers into label settings. UIText reads the
 * arguments and hands alignment and outline to the kind's own overrides. UITextDefault keeps its
 * alignment in the label's anchor alone, while UITextRich keeps two flags and derives the anchor
 * from them. Both look words up through CodeOf, with the present code as the fallback.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <span>

#include "engine/commands/general_key.h"
#include "engine/ui/ui_metrics.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

namespace Key = Const::GeneralKey;

// In ems.
constexpr float kDefaultOutlineWidth = 0.06f;
constexpr float kWidestOutline = 0.1f;

constexpr int kAnchorsPerRow = 3;

int CodeOf(UIText::Words words, std::string_view word, int unknown) {
    const auto found = std::ranges::find(words, word, &UIText::AlignmentWord::word);
    return found == words.end() ? unknown : found->code;
}

}  // namespace

// Label() casts the graphic to Text without a check, which holds because the object is built
// around a Text here.
Node& UIText::BuildNodes(Node& parent) {
    UIObject& object = UIObject::Build<Text>(parent, "Text");
    auto& label = static_cast<Text&>(object.GetGraphic());
    label.style.size = UIMetrics::kFontSize;
    label.GetNode().SetSize(UIMetrics::kTextSize);
    return object.GetNode();
}

void UIText::SetFontSize(int size) {
    Label().style.size = static_cast<float>(std::max(size, 0));
}

void UIText::SetOutline(std::string_view color, float intensity) {
    // Colour goes before intensity, here and in OnSetArgs: in UITextDefault a parsed colour
    // replaces the outline's alpha too, which the intensity must then set.
    SetOutlineColor(color);
    SetOutlineIntensity(intensity);
}

void UIText::OnSetArgs(const Arguments& args) {
    SetText(args.Get(Key::TextValue));
    if (const auto size = args.Integer(FontSize)) SetFontSize(*size);
    SetOutlineColor(args.Get(OutlineColor));
    if (const auto intensity = args.Number(OutlineIntensity)) SetOutlineIntensity(*intensity);
    SetTextAnchor(args.Get(Key::Horizontal), args.Get(Key::Vertical));
}

UIText::Words UITextDefault::Horizontal() const {
    // Columns count 0 to 2 and row starts 0, 3 and 6, so adding one of each gives an anchor from 0
    // to 8.
    static constexpr AlignmentWord HMap[] = {{"left", 0}, {"center", 1}, {"right", 2}};
    return HMap;
}

UIText::Words UITextDefault::Vertical() const {
    static constexpr AlignmentWord VMap[] = {{"upper", 0}, {"middle", 3}, {"lower", 6}};
    return VMap;
}

// Splits the anchor into column and row start: 5 gives {2, 3}, as 5 % 3 is 2 and 5 / 3 * 3 is 3 in
// whole numbers. "left" with an unknown vertical word then makes 0 + 3.
std::pair<int, int> UITextDefault::AnchorToInt() const {
    const int anchor = static_cast<int>(Label().style.anchor);
    return {anchor % kAnchorsPerRow, anchor / kAnchorsPerRow * kAnchorsPerRow};
}

void UITextDefault::SetTextAnchor(std::string_view horizontal, std::string_view vertical) {
    const auto [column, rowStart] = AnchorToInt();
    Label().style.anchor =
        static_cast<TextAnchor>(CodeOf(Horizontal(), horizontal, column) + CodeOf(Vertical(), vertical, rowStart));
}

void UITextDefault::SetOutlineColor(std::string_view color) {
    if (const auto parsed = ParseColor(color)) Label().outlineColor = *parsed;
}

void UITextDefault::SetOutlineIntensity(float intensity) {
    Text& label = Label();
    label.outlineColor.a = std::clamp(intensity, 0.f, 1.f);
    // The width is either full or none: an intensity of 0.5 gives half opacity at width 0.06, and
    // 0 or less removes the outline.
    label.outlineWidth = intensity > 0 ? kDefaultOutlineWidth : 0;
}

UIText::Words UITextRich::Horizontal() const {
    static constexpr AlignmentWord HMap[] = {{"left", kLeft},   {"center", kCenter},
                                             {"right", kRight}, {"justified", kJustified},
                                             {"flush", kFlush}, {"geometry", kGeometryCenter}};
    return HMap;
}

UIText::Words UITextRich::Vertical() const {
    static constexpr AlignmentWord VMap[] = {
        {"upper", kTop},     {"top", kTop},           {"middle", kMiddle},           {"lower", kBottom},
        {"bottom", kBottom}, {"baseline", kBaseline}, {"geometry", kGeometryMiddle}, {"capline", kCapline}};
    return VMap;
}

void UITextRich::SetTextAnchor(std::string_view horizontal, std::string_view vertical) {
    // The flags are kept because the anchor can't give them back: left, justified and flush all
    // share column 0.
    horizontalFlag = CodeOf(Horizontal(), horizontal, horizontalFlag);
    verticalFlag = CodeOf(Vertical(), vertical, verticalFlag);

    // Baseline, capline and geometry have no row of their own and fall to the middle one.
    const int row = verticalFlag == kTop ? 0 : verticalFlag == kBottom ? 2 : 1;
    const int column = horizontalFlag == kRight ? 2 : (horizontalFlag & (kCenter | kGeometryCenter)) != 0 ? 1 : 0;
    TextStyle& style = Label().style;
    // "right" and "lower" give column 2 and row 2, so 2 + 3 * 2 = 8.
    style.anchor = static_cast<TextAnchor>(column + kAnchorsPerRow * row);
    style.justify = (horizontalFlag & (kJustified | kFlush)) != 0;
}

void UITextRich::SetOutlineIntensity(float intensity) {
    // An intensity of 0.5 gives a width of 0.05, and anything above 1 stays at 0.1.
    Label().outlineWidth = std::clamp(intensity, 0.f, 1.f) * kWidestOutline;
}

}  // namespace orvale::inline BV::inline Tessaryn

#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/ui/ui_item.h"
#include "runtime/ui/text.h"

namespace orvale::inline BV::inline Tessaryn {

// An item that shows a text. Its kinds differ in their alignment words and in what an outline is.
class UIText : public UIItem {
public:
    static constexpr std::string_view FontSize = "font_size";
    static constexpr std::string_view OutlineColor = "outline_color";
    static constexpr std::string_view OutlineIntensity = "outline";

    struct AlignmentWord {
        std::string_view word;
        int code;
    };
    using Words = std::span<const AlignmentWord>;

    // The template of a kind of text: wrapped and centred.
    template <std::derived_from<UIText> Kind>
    static UIItem& Build(Node& parent) {
        return BuildNodes(parent).Add<Kind>();
    }

    Text& Label() const { return static_cast<Text&>(Object().GetGraphic()); }

    // In centimetres, as the font size is.
    void SetSize(float x, float y) override { Label().GetNode().SetSize({x, y}); }
    void SetText(std::string_view text) { Label().SetText(text); }
    void SetFontSize(int size);

    virtual Words Horizontal() const = 0;
    virtual Words Vertical() const = 0;
    // A word that this kind does not know leaves its half of the alignment as it is.
    virtual void SetTextAnchor(std::string_view horizontal, std::string_view vertical) = 0;
    void SetHorizontal(std::string_view horizontal) { SetTextAnchor(horizontal, ""); }
    void SetVertical(std::string_view vertical) { SetTextAnchor("", vertical); }

    virtual void SetOutlineColor(std::string_view color) = 0;
    virtual void SetOutlineIntensity(float intensity) = 0;
    void SetOutline(std::string_view color, float intensity);

protected:
    void OnSetArgs(const Arguments& args) override;

private:
    static Node& BuildNodes(Node& parent);
};

// Nine anchors, and an outline of one width whose opacity is the intensity.
class UITextDefault : public UIText {
public:
    // The present horizontal and vertical codes, whose sum is the anchor.
    std::pair<int, int> AnchorToInt() const;

    Words Horizontal() const override;
    Words Vertical() const override;
    void SetTextAnchor(std::string_view horizontal, std::string_view vertical) override;
    void SetOutlineColor(std::string_view color) override;
    void SetOutlineIntensity(float intensity) override;
};

// Justified text too, and a black outline whose width is the intensity. The outline colour colours the text itself.
class UITextRich : public UIText {
public:
    enum Flag {
        kLeft = 1,
        kCenter = 2,
        kRight = 4,
        kJustified = 8,
        kFlush = 16,
        kGeometryCenter = 32,
        kTop = 256,
        kMiddle = 512,
        kBottom = 1024,
        kBaseline = 2048,
        kGeometryMiddle = 4096,
        kCapline = 8192,
    };

    // One horizontal and one vertical flag.
    int Alignment() const { return horizontalFlag | verticalFlag; }

    Words Horizontal() const override;
    Words Vertical() const override;
    void SetTextAnchor(std::string_view horizontal, std::string_view vertical) override;
    void SetOutlineColor(std::string_view color) override { Object().SetColor(color); }
    void SetOutlineIntensity(float intensity) override;

private:
    int horizontalFlag = kCenter;
    int verticalFlag = kMiddle;
};

}  // namespace orvale::inline BV::inline Tessaryn

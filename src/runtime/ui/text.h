#pragma once

#include <string>

#include "runtime/ui/graphic.h"
#include "runtime/ui/text_layout.h"

namespace orvale {

// Text inside its node's rectangle. It is laid out again only when the text, the style or the rectangle changes.
class Text : public Graphic {
public:
    explicit Text(std::string text = {}, TextStyle style = {}) : style(style), text(std::move(text)) {}

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value);

    const TextLayout& Layout();
    // Whether a person looking its way could read it: shown on a canvas, and not faded out.
    bool Visible() const;

    TextStyle style;
    Color outlineColor = kBlack;
    // In ems, up to about 0.1; 0 for none.
    float outlineWidth = 0;

protected:
    void OnPaint(Painter& painter) override;

private:
    std::string text;
    TextLayout layout;
    std::optional<std::pair<TextStyle, Rect>> laidOutFor;
};

}  // namespace orvale

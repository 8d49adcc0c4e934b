#include "runtime/ui/text_layout.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>

#include "runtime/core/strings.h"

namespace orvale {
namespace {

// How far the middle of a Japanese character lies above the baseline, in ems.
constexpr float kMiddleOfEm = 0.38f;

struct Letter {
    ShapedGlyph glyph;
    char32_t code;
    std::optional<Color> color;
};

using Paragraph = std::vector<Letter>;

struct Line {
    std::span<const Letter> letters;
    float width = 0;
    bool wrapped = false;
};

// Follows the colour tags through a text.
class Markup {
public:
    // Takes a tag off the front of `rest`, if one is there.
    bool TakeTag(std::string_view& rest) {
        constexpr std::string_view kOpen = "<color=";
        constexpr std::string_view kClose = "</color>";
        constexpr std::size_t kLongestTag = 24;
        if (rest.starts_with(kClose) && !open.empty()) {
            open.pop_back();
            rest.remove_prefix(kClose.size());
            return true;
        }
        if (!rest.starts_with(kOpen)) return false;
        const std::size_t end = rest.substr(0, kLongestTag).find('>');
        if (end == std::string_view::npos) return false;
        const std::optional<Color> color = ParseColor(rest.substr(kOpen.size(), end - kOpen.size()));
        if (!color) return false;
        open.push_back(*color);
        rest.remove_prefix(end + 1);
        return true;
    }

    std::optional<Color> Current() const { return open.empty() ? std::nullopt : std::optional(open.back()); }

private:
    std::vector<Color> open;
};

std::vector<Paragraph> ShapeParagraphs(Typeface& typeface, std::string_view text, const TextStyle& style) {
    std::vector<Paragraph> paragraphs;
    Markup markup;
    for (const std::string& source : Split(text, "\n")) {
        std::string plain;
        std::vector<std::optional<Color>> colors;
        for (std::string_view rest = source; !rest.empty();) {
            if (style.markup && markup.TakeTag(rest)) continue;
            if (rest.front() != '\r') plain.push_back(rest.front() == '\t' ? ' ' : rest.front());
            colors.resize(plain.size(), markup.Current());
            rest.remove_prefix(1);
        }
        Paragraph& paragraph = paragraphs.emplace_back();
        for (const ShapedGlyph& glyph : typeface.Shape(plain, style.weight)) {
            std::size_t offset = glyph.offset;
            paragraph.push_back({glyph, NextCodePoint(plain, offset), colors[glyph.offset]});
        }
    }
    return paragraphs;
}

bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kNeverFirst =
        U" 、。，．・：；？！ー～…）」』】〕〉》］｝ぁぃぅぇぉっゃゅょァィゥェォッャュョ々,.:;?!)]}>";
    constexpr std::u32string_view kNeverLast = U"（「『【〔〈《［｛([{<";
    constexpr char32_t kFirstWideCharacter = 0x2E80;
    if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos) return false;
    return before == ' ' || before >= kFirstWideCharacter || after >= kFirstWideCharacter;
}

// How many letters go on the next line; at least one, and a word that is too long is cut.
std::size_t CountFitting(std::span<const Letter> letters, float width) {
    constexpr float kRounding = 1e-3f;
    std::size_t lastBreak = 0;
    float used = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0 && MayBreakBetween(letters[i - 1].code, letters[i].code)) lastBreak = i;
        used += letters[i].glyph.advance;
        if (i > 0 && used > width + kRounding && letters[i].code != ' ') return lastBreak > 0 ? lastBreak : i;
    }
    return letters.size();
}

std::vector<Line> BreakLines(const std::vector<Paragraph>& paragraphs, float width) {
    std::vector<Line> lines;
    for (std::span<const Letter> rest : paragraphs) {
        do {
            const std::size_t count = CountFitting(rest, width);
            Line& line = lines.emplace_back(Line{rest.first(count), 0, count < rest.size()});
            rest = rest.subspan(count);
            while (line.wrapped && !line.letters.empty() && line.letters.back().code == ' ') {
                line.letters = line.letters.first(line.letters.size() - 1);
            }
            for (const Letter& letter : line.letters) line.width += letter.glyph.advance;
        } while (!rest.empty());
    }
    return lines;
}

struct Block {
    std::vector<Line> lines;
    float em;
    Vec2 size{0};
};

Block SetBlock(const std::vector<Paragraph>& paragraphs, const TextStyle& style, float em, float width) {
    const bool wraps = style.wrap && width > 0;
    Block block{BreakLines(paragraphs, wraps ? width / em : std::numeric_limits<float>::infinity()), em};
    for (const Line& line : block.lines) block.size.x = std::max(block.size.x, line.width * em);
    block.size.y = (1 + (block.lines.size() - 1) * style.lineHeight) * em;
    return block;
}

Block FitBlock(const std::vector<Paragraph>& paragraphs, const TextStyle& style, Vec2 room) {
    constexpr float kSlack = 0.5f;
    for (int percent = 100;; percent -= 5) {
        Block block = SetBlock(paragraphs, style, style.size * percent / 100, room.x);
        const bool fits = block.size.x <= room.x + kSlack && block.size.y <= room.y + kSlack;
        if (fits || !style.shrinkToFit || percent == 50) return block;
    }
}

}  // namespace

std::string WithoutMarkup(std::string_view text) {
    std::string plain;
    for (Markup markup; !text.empty();) {
        if (markup.TakeTag(text)) continue;
        plain.push_back(text.front());
        text.remove_prefix(1);
    }
    return plain;
}

TextLayout LayOutText(Typeface& typeface, std::string_view text, const TextStyle& style, const Rect& frame) {
    if (text.empty() || !(style.size > 0)) return {};
    const std::vector<Paragraph> paragraphs = ShapeParagraphs(typeface, text, style);
    const Block block = FitBlock(paragraphs, style, frame.Size());
    const int row = static_cast<int>(style.anchor) / 3;
    const int column = static_cast<int>(style.anchor) % 3;

    TextLayout layout{{}, block.size, static_cast<int>(block.lines.size())};
    Vec2 pen(0, frame.max.y - (frame.Size().y - block.size.y) * row / 2 - (0.5f + kMiddleOfEm) * block.em);
    for (const Line& line : block.lines) {
        const float spare = frame.Size().x - line.width * block.em;
        const bool spread = style.justify && line.wrapped && line.letters.size() > 1;
        const float gap = spread ? spare / (line.letters.size() - 1) : 0;
        pen.x = frame.min.x + (spread ? 0 : spare * column / 2);
        for (const auto& [glyph, code, color] : line.letters) {
            const Rect quad{pen + glyph.quad.min * block.em, pen + glyph.quad.max * block.em};
            if (glyph.atlas) layout.glyphs.push_back({glyph.atlas, quad, glyph.uv, color});
            pen.x += glyph.advance * block.em + gap;
        }
        pen.y -= style.lineHeight * block.em;
    }
    return layout;
}

}  // namespace orvale

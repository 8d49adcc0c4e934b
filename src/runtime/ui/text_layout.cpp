#include "runtime/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "runtime/core/strings.h"
#include "runtime/ui/theme.h"

namespace orvale {
namespace {

// How far the middle of a Japanese character lies above the baseline, in ems.
constexpr float kMiddleOfEm = 0.38f;
// How far a block may exceed its room and still count as fitting.
constexpr float kSlack = 0.5f;

struct Letter {
    ShapedGlyph glyph;
    char32_t code;
    std::optional<Color> color;
};

using Paragraph = std::vector<Letter>;

struct Line {
    std::span<const Letter> letters;
    // In ems.
    float width = 0;
    bool wrapped = false;
    // Ends in the ellipsis, which its letters do not hold.
    bool cut = false;
};

// Follows the colour tags through a text.
class Markup {
public:
    // Takes a tag off the front of `rest`, if one is there.
    bool TakeTag(std::string_view& rest) {
        std::optional<Color> color;
        const std::size_t length = TagLength(rest, !open.empty(), color);
        if (length == 0) return false;
        if (color) open.push_back(*color);
        if (!color) open.pop_back();
        rest.remove_prefix(length);
        return true;
    }

    // The bytes of the tag at the front of `rest`, or 0; `color` is that of an opening tag.
    static std::size_t TagLength(std::string_view rest, bool closes, std::optional<Color>& color) {
        constexpr std::string_view kOpen = "<color=";
        constexpr std::string_view kClose = "</color>";
        constexpr std::size_t kLongestTag = 24;
        if (rest.starts_with(kClose) && closes) return kClose.size();
        if (!rest.starts_with(kOpen)) return 0;
        const std::size_t end = rest.substr(0, kLongestTag).find('>');
        if (end == std::string_view::npos) return 0;
        color = ParseColor(rest.substr(kOpen.size(), end - kOpen.size()));
        return color ? end + 1 : 0;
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

    bool Fits(Vec2 room) const { return size.x <= room.x + kSlack && size.y <= room.y + kSlack; }
    void Measure(const TextStyle& style) {
        size.x = 0;
        for (const Line& line : lines) size.x = std::max(size.x, line.width * em);
        size.y = (1 + (lines.size() - 1) * style.lineHeight) * em;
    }
};

Block SetBlock(const std::vector<Paragraph>& paragraphs, const TextStyle& style, float em, float width) {
    const bool wraps = style.wrap && width > 0;
    Block block{BreakLines(paragraphs, wraps ? width / em : std::numeric_limits<float>::infinity()), em};
    block.Measure(style);
    return block;
}

Block FitBlock(const std::vector<Paragraph>& paragraphs, const TextStyle& style, Vec2 room) {
    const float smallest = std::max(style.size / 2, std::min(style.size, style.smallest));
    for (int percent = 100;; percent -= 5) {
        const float em = std::max(style.size * static_cast<float>(percent) / 100, smallest);
        Block block = SetBlock(paragraphs, style, em, room.x);
        if (block.Fits(room) || !style.shrinkToFit || em <= smallest) return block;
    }
}

// Keeps the lines that the room's height holds, at least one, and makes room for the ellipsis at the end of the last.
void CutToHeight(Block& block, const TextStyle& style, Vec2 room, const Letter& ellipsis) {
    const float pitch = style.lineHeight * block.em;
    const float held = std::floor((room.y + kSlack - block.em) / pitch) + 1;
    const auto kept = static_cast<std::size_t>(std::max(held, 1.f));
    if (kept >= block.lines.size()) return;
    block.lines.resize(kept);
    Line& last = block.lines.back();
    const float width = room.x / block.em;
    while (!last.letters.empty() && (last.width + ellipsis.glyph.advance > width || last.letters.back().code == ' ')) {
        last.width -= last.letters.back().glyph.advance;
        last.letters = last.letters.first(last.letters.size() - 1);
    }
    last.width += ellipsis.glyph.advance;
    last.cut = true;
    block.Measure(style);
}

// As much of the front of `text` as the frame can show, by a bound that errs on the side of more: as many lines as fit
// at the smallest size, and one more, each of as many characters as fit at the narrowest advance. A text that is cut
// still does not fit, so it is set at the same size and cut at the same place as it would be whole. Shorter texts are
// kept whole whatever the frame, so that one that runs over its frame does so as it always has.
std::string_view ShownPart(std::string_view text, const TextStyle& style, Vec2 room, bool& cut) {
    // Narrower than any blank or letter of a text font: thin and hair spaces run to a fifth of an em.
    constexpr double kNarrowestAdvance = 0.1;
    constexpr double kKeptWhole = 16384;
    const double em = style.shrinkToFit ? std::max(style.size / 2, std::min(style.size, style.smallest)) : style.size;
    const double pitch = style.lineHeight * em;
    const double lines = std::floor(std::max(0.0, room.y + kSlack - em) / std::max(pitch, 1e-6)) + 2;
    const double perLine = std::ceil(std::max(0.f, room.x) / (kNarrowestAdvance * em)) + 2;
    const double most = std::min(std::max(lines * perLine, kKeptWhole), static_cast<double>(text.size()));
    const auto limit = static_cast<std::size_t>(most);

    // Blanks, breaks and letters count, and so do tags, which take no room but cost as much as a letter to follow.
    std::size_t counted = 0;
    int open = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (counted++ == limit) {
            cut = true;
            return text.substr(0, at);
        }
        std::optional<Color> color;
        if (const std::size_t tag = style.markup ? Markup::TagLength(text.substr(at), open > 0, color) : 0) {
            open += color ? 1 : -1;
            at += tag;
            continue;
        }
        NextCodePoint(text, at);
    }
    return text;
}

std::optional<Letter> Ellipsis(Typeface& typeface, const TextStyle& style) {
    const std::vector<ShapedGlyph> glyphs = typeface.Shape("…", style.weight);
    if (glyphs.empty()) return std::nullopt;
    return Letter{glyphs.front(), U'…', std::nullopt};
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
    bool shortened = false;
    const std::vector<Paragraph> paragraphs =
        ShapeParagraphs(typeface, ShownPart(text, style, frame.Size(), shortened), style);
    Block block = FitBlock(paragraphs, style, frame.Size());
    std::optional<Letter> ellipsis;
    if (style.ellipsis && !block.Fits(frame.Size())) {
        ellipsis = Ellipsis(typeface, style);
        if (ellipsis) CutToHeight(block, style, frame.Size(), *ellipsis);
    }
    const int row = static_cast<int>(style.anchor) / 3;
    const int column = static_cast<int>(style.anchor) % 3;

    TextLayout layout{{}, block.size, static_cast<int>(block.lines.size()), block.em, shortened};
    Vec2 pen(0, frame.max.y - (frame.Size().y - block.size.y) * row / 2 - (0.5f + kMiddleOfEm) * block.em);
    const auto place = [&](const Letter& letter, float gap) {
        const auto& [glyph, code, color] = letter;
        const Rect quad{pen + glyph.quad.min * block.em, pen + glyph.quad.max * block.em};
        if (glyph.atlas) layout.glyphs.push_back({glyph.atlas, quad, glyph.uv, color});
        pen.x += glyph.advance * block.em + gap;
    };
    for (const Line& line : block.lines) {
        const float spare = frame.Size().x - line.width * block.em;
        const bool spread = style.justify && line.wrapped && !line.cut && line.letters.size() > 1;
        const float gap = spread ? spare / (line.letters.size() - 1) : 0;
        pen.x = frame.min.x + (spread ? 0 : spare * column / 2);
        for (const Letter& letter : line.letters) place(letter, gap);
        if (line.cut) {
            place(*ellipsis, 0);
            layout.cut = true;
        }
        pen.y -= style.lineHeight * block.em;
    }
    return layout;
}

}  // namespace orvale

#include "platform/text/system_typeface.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <optional>

#include "platform/text/font.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

using Pattern = CHandle<FcPattern, FcPatternDestroy>;

const FcChar8* FcText(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}

// Joiners, variation selectors and combining marks are shaped with the character before them.
bool Clings(char32_t code) {
    const hb_unicode_general_category_t category = hb_unicode_general_category(hb_unicode_funcs_get_default(), code);
    return category == HB_UNICODE_GENERAL_CATEGORY_FORMAT || category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK;
}

class SystemTypeface : public Typeface {
public:
    Result<> Open() {
        FT_Library started = nullptr;
        if (const FT_Error error = FT_Init_FreeType(&started)) return Fail("FT_Init_FreeType failed with {}", error);
        library.reset(started);
        installed.reset(FcInitLoadConfigAndFonts());
        if (!installed) return Fail("FcInitLoadConfigAndFonts failed");
        for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
            Font* font = primary[static_cast<int>(weight)] = Match(weight, 'A');
            if (!font) return Fail("No font is installed; Orvale looks best with Noto Sans CJK JP");
        }
        return {};
    }

    std::vector<ShapedGlyph> Shape(std::string_view text, FontWeight weight) override {
        std::vector<ShapedGlyph> glyphs;
        Font* current = nullptr;
        std::size_t runStart = 0;
        for (std::size_t next = 0; next < text.size();) {
            const std::size_t offset = next;
            const char32_t code = NextCodePoint(text, next);
            Font* font = current && Clings(code) ? current : &FontFor(code, weight);
            if (current && font != current) current->Shape(text, std::exchange(runStart, offset), offset, glyphs);
            current = font;
        }
        if (current) current->Shape(text, runStart, text.size(), glyphs);
        return glyphs;
    }

private:
    Font& FontFor(char32_t code, FontWeight weight) {
        Font& first = *primary[static_cast<int>(weight)];
        if (first.Has(code)) return first;
        const auto [entry, added] = fallbacks.try_emplace({code, weight});
        if (added) entry->second = Match(weight, code);
        return entry->second ? *entry->second : first;
    }

    // None when no font has the character.
    Font* Match(FontWeight weight, char32_t code) {
        const CHandle<FcCharSet, FcCharSetDestroy> characters(FcCharSetCreate());
        FcCharSetAddChar(characters.get(), code);
        const Pattern wanted(FcNameParse(FcText("Noto Sans CJK JP,sans-serif:lang=ja:outline=true:color=false")));
        FcPatternAddInteger(wanted.get(), FC_WEIGHT, weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddCharSet(wanted.get(), FC_CHARSET, characters.get());
        FcConfigSubstitute(installed.get(), wanted.get(), FcMatchPattern);
        FcDefaultSubstitute(wanted.get());

        FcResult outcome = FcResultNoMatch;
        const Pattern best(FcFontMatch(installed.get(), wanted.get(), &outcome));
        FcChar8* path = nullptr;
        if (!best || FcPatternGetString(best.get(), FC_FILE, 0, &path) != FcResultMatch) return nullptr;
        FontFile file{reinterpret_cast<const char*>(path)};
        FcPatternGetInteger(best.get(), FC_INDEX, 0, &file.index);
        Font* font = Opened(file);
        return font && font->Has(code) ? font : nullptr;
    }

    Font* Opened(const FontFile& file) {
        const auto [entry, added] = fonts.try_emplace(file);
        if (added) {
            Result<Font> font = Font::Open(library.get(), file, atlas);
            if (font) entry->second = std::move(*font);
            if (!font) Log::Warning("{}", font.Failure().message);
        }
        return entry->second ? &*entry->second : nullptr;
    }

    CHandle<FT_LibraryRec_, FT_Done_FreeType> library;
    CHandle<FcConfig, FcConfigDestroy> installed;
    GlyphAtlas atlas{Font::kFieldSpread};
    std::map<FontFile, std::optional<Font>> fonts;
    std::array<Font*, 2> primary{};
    std::map<std::pair<char32_t, FontWeight>, Font*> fallbacks;
};

}  // namespace

Result<std::unique_ptr<Typeface>> OpenSystemTypeface() {
    auto typeface = std::make_unique<SystemTypeface>();
    if (const Result<> opened = typeface->Open(); !opened) return opened.Failure();
    return std::unique_ptr<Typeface>(std::move(typeface));
}

}  // namespace orvale

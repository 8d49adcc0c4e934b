/*
 * Times two costs of the user interface, the first use of many glyphs and the steady frames of a
 * menu full of buttons, and prints them in milliseconds per glyph and per frame. Both run against
 * one screen, which main makes first and keeps alive throughout.
 */
#include <chrono>

#include "app/scenes/backdrop.h"
#include "runtime/ui/widgets.h"
#include "tests/support/screen.h"

namespace orvale {
namespace {

template <class Work>
double Milliseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void MeasureNewGlyphs() {
    constexpr int kCount = 512;
    std::string kanji;
    // Three-byte UTF-8 for 512 consecutive characters, U+8000 to U+81FF: i = 511 gives 0x87 and
    // 0xBF after the lead byte. No character repeats, so none is served by an earlier one of the
    // string.
    for (int i = 0; i < kCount; ++i)
        kanji += {'\xE8', static_cast<char>(0x80 + i / 64), static_cast<char>(0x80 + i % 64)};
    const double time = Milliseconds([&] {
        const std::vector<ShapedGlyph> glyphs = Service<Typeface>().Shape(kanji, FontWeight::Regular);
        // Their fields are made as the renderer reads the atlas, at the latest.
        if (const Texture* page = glyphs.front().atlas; page->beforeRead) page->beforeRead();
    });
    fmt::print("text.new_glyph_ms {:.3f}\n", time / kCount);
}

void MeasureMenuFrames(ScreenWorld& screen) {
    constexpr int kFrames = 100;
    screen.AddCamera();
    AddBackdrop();
    Node& panel = AddPanel(AddWorldCanvas(Node::Create("Menu"), "Canvas", 2), "Panel", {{}, {1200, 800}});
    // Three columns at x = -380, 0 and 380, and eight rows from y = -315 to 315.
    for (int i = 0; i < 24; ++i)
        AddButton(panel, "Button", {{i % 3 * 380 - 380, i / 3 * 90 - 315}, {360, 72}}, "安全衛生の基礎研修");
    screen.device.rasteriseEveryFrame = true;
    // Keeps the costs of the first frames out of the figures.
    screen.RunFrames(3);

    // The renderer's time is a running total, so only the difference belongs to these frames.
    const auto before = Service<Renderer>().RasterisingTime();
    const double time = Milliseconds([&] { screen.RunFrames(kFrames); });
    const std::chrono::duration<double, std::milli> rasterising = Service<Renderer>().RasterisingTime() - before;
    fmt::print("render.menu_rasterising_ms {:.2f}\n", rasterising.count() / kFrames);
    fmt::print("render.menu_other_ms {:.3f}\n", (time - rasterising.count()) / kFrames);
}

}  // namespace
}  // namespace orvale

int main() {
    orvale::ScreenWorld screen;
    orvale::MeasureNewGlyphs();
    orvale::MeasureMenuFrames(screen);
}

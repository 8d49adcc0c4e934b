// The commands of the graphics root, the sphere and the curtain.

#include <optional>

#include "engine/commands/command_factory.h"
#include "engine/commands/engine_commands.h"
#include "engine/commands/general_key.h"
#include "engine/commands/timed_change.h"
#include "engine/graphics/graphic_manager.h"

namespace orvale::inline BV::inline Tessaryn {
namespace Commands {

namespace GeneralKey = Const::GeneralKey;

class GraphicClear final : public Command {
public:
    static constexpr std::string_view CommandKey = "graphic_clear";

private:
    void Initialize() override { GraphicManager::Instance().Clear(); }
};

// Sets at once whatever is given of texture, tint and angles, where set_earth_color takes time
// over the tint.
class Earth final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "earth";
    static constexpr std::string_view Texture = "texture";

private:
    void OnInitialize(const Arguments& args) override {
        // Qualified, since plain Earth means this command here.
        Tessaryn::Earth& earth = GraphicManager::Instance().Earth();
        if (const std::string* name = args.Find(Texture)) earth.SetTexture(*name);
        earth.SetColor(args.Get(GeneralKey::Color));

        const auto x = args.Number(GeneralKey::X);
        const auto y = args.Number(GeneralKey::Y);
        const auto z = args.Number(GeneralKey::Z);
        const Vec3 angles = earth.GetAngles();
        // An axis left out keeps its present angle: from (10, 20, 30), a y of 90 alone gives (10,
        // 90, 30). With no axis given, the rotation is not written.
        if (x || y || z) earth.SetAngles({x.value_or(angles.x), y.value_or(angles.y), z.value_or(angles.z)});
    }
};

class SetEarthColor final : public TimedChange {
public:
    static constexpr std::string_view CommandKey = "set_earth_color";

private:
    void OnInitialize(const Arguments& args) override {
        const std::optional<Color> color = ParseColor(args.Get(GeneralKey::Color));
        if (!color) return;
        // Taken once, before Begin. Apply writes this same tint, so reading it there would mix
        // from a colour already mixed.
        startColor = GraphicManager::Instance().Earth().GetColor();
        endColor = *color;
        Begin(args.Number(GeneralKey::Time).value_or(0));
    }

    void Apply(float progress) override {
        GraphicManager::Instance().Earth().SetColor(Mix(startColor, endColor, progress));
    }

    Color startColor;
    Color endColor;
};

// Begins a fade when it has a "time", and stays until the curtain is idle.
template <void (Fade::*BeginFade)(float)>
class FadeCommand : public KeyValueCommand {
public:
    bool AutoDestroy() const final { return false; }

private:
    void OnInitialize(const Arguments& args) final {
        // Without a time it touches nothing, and just waits for a fade already under way.
        if (!args.Contains(GeneralKey::Time)) return;
        Fade& fade = GraphicManager::Instance().Fade();
        // The colour goes first because it brings its own opacity, and the fade starts from the
        // opacity it finds. With an alpha of 1, fade_in runs from 1 to 0.
        fade.SetColor(args.Get(GeneralKey::Color));
        (fade.*BeginFade)(args.Number(GeneralKey::Time).value_or(0));
    }

    void OnStep() final {
        // Begin has put End back to false, so the end of an earlier fade is not taken for this
        // one's. Clear is the command's own, not the curtain's.
        if (GraphicManager::Instance().Fade().End) Clear();
    }
};

// Uncovers the view, as the curtain goes to alpha 0.
struct FadeIn final : FadeCommand<&Fade::FadeIn> {
    static constexpr std::string_view CommandKey = "fade_in";
};

// Covers the view, as the curtain goes to alpha 1 over a time above 0.
struct FadeOut final : FadeCommand<&Fade::FadeOut> {
    static constexpr std::string_view CommandKey = "fade_out";
};

}  // namespace Commands

void RegisterGraphicCommands(CommandFactory& factory) {
    factory.Register<Commands::GraphicClear, Commands::Earth, Commands::SetEarthColor, Commands::FadeIn,
                     Commands::FadeOut>();
}

}  // namespace orvale::inline BV::inline Tessaryn

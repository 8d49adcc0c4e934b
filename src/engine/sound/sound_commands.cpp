// The commands that play and stop sound effects.

#include <algorithm>
#include <optional>
#include <span>

#include "engine/commands/command_factory.h"
#include "engine/commands/engine_commands.h"
#include "engine/common.h"
#include "engine/sound/sound_manager.h"
#include "runtime/core/numbers.h"

namespace orvale::inline BV::inline Tessaryn {
namespace Commands {

// The arguments are the sound's name, then pairs: "x", "y" or "z" places it in the room. A command with an id stays
// for as long as its sound plays.
class PlaySound final : public Command {
public:
    static constexpr std::string_view CommandKey = "play_sound";

    bool AutoDestroy() const override { return false; }

private:
    void Initialize() override {
        const auto name = std::ranges::find_if_not(Args(), &std::string::empty);
        if (name == Args().end()) return;
        if (!CommandId().empty()) soundId = PlotId() + ProcessId() + CommandId();

        SoundManager& sounds = *Common::Instance().SE;
        const std::optional<Vec3> offset = ReadOffset({name + 1, Args().end()});
        offset ? sounds.PlaySound(*name, soundId, *offset) : sounds.PlaySound(*name, soundId);
    }

    void OnStep() override {
        if (!Common::Instance().SE->IsPlaying(soundId)) Clear();
    }

    static std::optional<Vec3> ReadOffset(std::span<const std::string> words) {
        std::optional<Vec3> offset;
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i].empty()) continue;
            const std::string& key = words[i++];
            if (key != "x" && key != "y" && key != "z") continue;
            if (!offset) offset = Vec3(0);
            (*offset)[key[0] - 'x'] = ParseFloat(words[i]).value_or(0);
        }
        return offset;
    }

    std::string soundId;
};

class ClearSound final : public Command {
public:
    static constexpr std::string_view CommandKey = "clear_sound";

private:
    void Initialize() override { Common::Instance().SE->Clear(); }
};

}  // namespace Commands

void RegisterSoundCommands(CommandFactory& factory) {
    factory.Register<Commands::PlaySound, Commands::ClearSound>();
}

}  // namespace orvale::inline BV::inline Tessaryn

// The commands that drive additive scenes.

#include <algorithm>

#include "engine/commands/command_factory.h"
#include "engine/commands/engine_commands.h"
#include "engine/scenes/additive_scene_manager.h"

namespace orvale::inline BV::inline Tessaryn {
namespace Commands {
namespace {

bool IsLoaded(const std::string& sceneName) {
    return AdditiveSceneManager::Instance().Exist(sceneName);
}

}  // namespace

// Lives until every named scene is loaded.
class LoadScene final : public Command {
public:
    static constexpr std::string_view CommandKey = "load_scene";

    bool AutoDestroy() const override { return Args().empty(); }

private:
    void Initialize() override { AdditiveSceneManager::Instance().Load(Args()); }
    void OnStep() override {
        if (std::ranges::all_of(Args(), IsLoaded)) Clear();
    }
};

// Lives until the named scenes are gone; without names, until all additive scenes are.
class UnloadScene final : public Command {
public:
    static constexpr std::string_view CommandKey = "unload_scene";

    bool AutoDestroy() const override { return false; }

private:
    void Initialize() override { AdditiveSceneManager::Instance().Unload(Args()); }
    void OnStep() override {
        if (Args().empty() ? AdditiveSceneManager::Instance().Count() == 0 : std::ranges::none_of(Args(), IsLoaded)) {
            Clear();
        }
    }
};

// The arguments are the scene, the kind of message, and the message's own.
class SendSceneMessage final : public Command {
public:
    static constexpr std::string_view CommandKey = "send_scene_message";

private:
    void Initialize() override {
        const std::vector<std::string>& args = Args();
        if (args.size() < 2) return;
        AdditiveSceneManager::Instance().SendMessage(args[0], args[1], {args.begin() + 2, args.end()});
    }
};

}  // namespace Commands

void RegisterSceneCommands(CommandFactory& factory) {
    using namespace Commands;
    factory.Register<LoadScene, UnloadScene, SendSceneMessage>();
}

}  // namespace orvale::inline BV::inline Tessaryn

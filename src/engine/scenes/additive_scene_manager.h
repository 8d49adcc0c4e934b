#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scenes/additive_scene_controller.h"
#include "runtime/scene/singleton.h"

namespace orvale::inline BV::inline Tessaryn {

// Loads scenes on top of the play scene and routes messages to them. It knows only additive scenes, so no plot can
// unload the scene that it runs in.
class AdditiveSceneManager : public Singleton<AdditiveSceneManager> {
public:
    // Made on first use.
    static AdditiveSceneManager& Instance();

    // A scene counts from the end of the frame that asks for it until the end of the frame that unloads it.
    int Count() const { return static_cast<int>(items.size()); }
    bool Exist(const std::string& sceneName) const { return items.contains(sceneName); }

    void Load(const std::vector<std::string>& sceneNames);
    // Ignores a scene that is loaded or on its way. An unknown one logs an error, and so does one of the application's
    // own, such as the sign-in: those are built to stand alone.
    void LoadScene(const std::string& sceneName);
    // Without names, every scene.
    void Unload(const std::vector<std::string>& sceneNames);
    void UnloadScene(const std::string& sceneName);

    // Dropped for a scene that is not loaded or has no controller.
    void SendMessage(const std::string& sceneName, const std::string& kind, const std::vector<std::string>& args) const;

private:
    void OnCreate() override;
    void OnDestroy() override { Unload({}); }
    void OnSceneLoaded(const std::string& sceneName, LoadMode mode);

    std::map<std::string, Ref<AdditiveSceneController>> items;
    std::set<std::string> pendingLoads;
};

}  // namespace orvale::inline BV::inline Tessaryn

/*
 * Tracks additive scenes in two stages: pendingLoads holds the names asked for, items the loaded
 * scenes with their controllers. The load event moves a name from the first to the second, and the
 * unload event drops it. Messages find their controller through items.
 */
#include "engine/scenes/additive_scene_manager.h"

#include "engine/scenes/built_in_scenes.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

// Looks only at the roots, and the first controller found wins.
AdditiveSceneController* FindController(const std::string& sceneName) {
    for (const Node* root : Scenes().Roots(sceneName)) {
        if (auto* controller = root->Get<AdditiveSceneController>()) return controller;
    }
    return nullptr;
}

}  // namespace

AdditiveSceneManager& AdditiveSceneManager::Instance() {
    return InstanceOrCreate("AdditiveSceneManager");
}

void AdditiveSceneManager::OnCreate() {
    GetNode().KeepAcrossScenes();
    Scenes().OnLoaded.Subscribe(*this, [this](const std::string& name, LoadMode mode) { OnSceneLoaded(name, mode); });
    Scenes().OnUnloaded.Subscribe(*this, [this](const std::string& name) { items.erase(name); });
}

void AdditiveSceneManager::Load(const std::vector<std::string>& sceneNames) {
    for (const std::string& sceneName : sceneNames) LoadScene(sceneName);
}

void AdditiveSceneManager::LoadScene(const std::string& sceneName) {
    // A load takes effect later, so IsLoaded alone would let a second request in the same frame
    // through; pendingLoads closes that gap. Trimming serves only this test, and the name is
    // looked up as given.
    if (Trim(sceneName).empty() || Scenes().IsLoaded(sceneName) || pendingLoads.contains(sceneName)) return;
    if (!FindBuiltInScene(sceneName)) return Log::Error("There is no built-in scene \"{}\"", sceneName);
    // Recorded only when the load is accepted; otherwise the name would stay pending and block
    // later requests for it.
    if (Scenes().Load(sceneName, LoadMode::Additive)) pendingLoads.insert(sceneName);
}

void AdditiveSceneManager::Unload(const std::vector<std::string>& sceneNames) {
    for (const std::string& sceneName : sceneNames) UnloadScene(sceneName);
    if (!sceneNames.empty()) return;
    // Walking items here relies on the unload event coming later, at the end of the frame. Its
    // handler erases from items, which during this loop would invalidate the iterator.
    for (const auto& item : items) UnloadScene(item.first);
}

void AdditiveSceneManager::UnloadScene(const std::string& sceneName) {
    if (Exist(sceneName)) Scenes().Unload(sceneName);
}

void AdditiveSceneManager::SendMessage(const std::string& sceneName, const std::string& kind,
                                       const std::vector<std::string>& args) const {
    const auto item = items.find(sceneName);
    if (item != items.end() && item->second) item->second->ReceiveMessage(kind, args);
}

void AdditiveSceneManager::OnSceneLoaded(const std::string& sceneName, LoadMode mode) {
    // A single load outdates the loads that were asked for before it.
    if (mode == LoadMode::Single) return pendingLoads.clear();
    pendingLoads.erase(sceneName);
    // A scene without a controller is stored with null, so Exist is true for it while SendMessage
    // drops its messages.
    items[sceneName] = FindController(sceneName);
}

}  // namespace orvale::inline BV::inline Tessaryn

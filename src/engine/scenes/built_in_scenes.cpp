/*
 * Turns the shipped scene models into builders that the scene service can run. A built scene
 * carries a controller and a handler on its root, so a message sent to it ends in Answer, which
 * switches nodes on or off by name.
 */
#include "engine/scenes/built_in_scenes.h"

#include <algorithm>

#include "engine/resources/inner_resource_manager.h"
#include "engine/scenes/additive_scene_controller.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

void Answer(Node& root, const std::string& kind, const std::vector<std::string>& names) {
    if (kind != "show" && kind != "hide") return;
    for (const std::string& name : names) {
        for (Node* child : root.Children()) {
            // The search starts at the root's children. Inactive nodes are included, or "show"
            // could not find what "hide" had switched off.
            if (Node* node = child->Find(name, Lookup::IncludeInactive)) node->SetActive(kind == "show");
        }
    }
}

void Build(const ModelData& scene) {
    Node& root = Node::Create(scene.name);
    scene.BuildOn(root);
    // The controller goes on first, since the handler looks for it when shown.
    root.Add<AdditiveSceneController>();
    root.Add<AdditiveSceneMessageEventHandler>().messageEvent.Subscribe(
        [&root](const std::string& kind, const std::vector<std::string>& names) { Answer(root, kind, names); });
}

}  // namespace

SceneManager::Builder FindBuiltInScene(const std::string& name) {
    const std::vector<ModelData>& scenes = InnerResourceManager::Instance().builtIn.scenes;
    const auto found = std::ranges::find(scenes, name, &ModelData::name);
    if (found == scenes.end()) return nullptr;
    // The builder holds its own copy of the model, so it does not depend on the registry's list
    // afterwards.
    return [scene = *found] { Build(scene); };
}

}  // namespace orvale::inline BV::inline Tessaryn

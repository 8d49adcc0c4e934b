#pragma once

#include <string>

#include "app/launch.h"
#include "runtime/scene/scene_manager.h"

namespace orvale {

void RegisterScenes(SceneManager& scenes);
// By role and edition.
std::string FirstScene(const Launch& launch);

// Each builds one scene, in the file of its name.
void BuildRoomHostScene();
void BuildWelcomeScene();
void BuildInputSelectScene();
void BuildInputScene();
void BuildInitializeScene();
void BuildPlayScene();

}  // namespace orvale

#pragma once

#include <string>

#include "app/launch.h"
#include "runtime/scene/scene_manager.h"

namespace orvale {

void RegisterScenes(SceneManager& scenes, const Launch& launch);
// The panorama test panel when a stream was given, else by role and edition.
std::string FirstScene(const Launch& launch);

// Each builds one scene, in the file of its name.
void BuildConsoleScene();
void BuildRoomHostScene();
void BuildInputSelectScene();
void BuildInputScene();
void BuildLoginScene();
void BuildInitializeScene();
void BuildPlayScene();
void BuildPanoramaTestScene(const std::string& stream);

}  // namespace orvale

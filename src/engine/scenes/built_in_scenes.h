#pragma once

#include <string>

#include "runtime/scene/scene_manager.h"

namespace orvale::inline BV::inline Tessaryn {

// The finder of the scenes that ship with the application; letter case matters. Such a scene answers the messages
// "show" and "hide", whose arguments are names of its nodes.
SceneManager::Builder FindBuiltInScene(const std::string& name);

}  // namespace orvale::inline BV::inline Tessaryn

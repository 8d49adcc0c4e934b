#pragma once

#include "engine/scenes/scene_names.h"

// Where the trainee stands, and how the classroom takes a scenario off the stage.
namespace orvale::inline Brookvane::inline Network {

bool InInputScene();
bool InPlayScene();

// Switches the graphics root and the engine's services off.
void HideScenario();
// Lets go of the loaded scenario's images and other resources.
void ReleaseScenarioResources();
// Empties the graphics root, then releases the resources.
void ClearScenario();

}  // namespace orvale::inline Brookvane::inline Network

/*
 * Lets the first node to claim a name live on, and destroys later claimants and anything called
 * ScenarioCreateObject.
 */
#include "frontend/utilities/only_object.h"

#include <set>
#include <string>

#include "runtime/scene/world.h"

namespace orvale {
namespace {

struct KeptNames {
    std::set<std::string> objects;
};

}  // namespace

void OnlyObject::OnCreate() {
    Node& node = GetNode();
    // insert().second is true only for a new name.
    const bool kept = node.Name() != "ScenarioCreateObject" && State<KeptNames>().objects.insert(node.Name()).second;
    kept ? node.KeepAcrossScenes() : node.Destroy();
}

}  // namespace orvale

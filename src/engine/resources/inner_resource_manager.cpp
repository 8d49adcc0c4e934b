/*
 * Sets up the scenario registry and empties it between scenarios. The image storage sits on a
 * child of the registry's node, so it survives scene changes together with it.
 */
#include "engine/resources/inner_resource_manager.h"

#include "engine/common.h"
#include "engine/neighbours.h"
#include "engine/sound/sound_manager.h"
#include "engine/ui/ui_text.h"

namespace orvale::inline BV::inline Tessaryn {

InnerResourceManager& InnerResourceManager::Instance() {
    return InstanceOrCreate("InnerResourceManager");
}

void InnerResourceManager::OnCreate() {
    GetNode().KeepAcrossScenes();
    imageStorage = GetNode().AddChild("UIImageStorage").Add<UIImageStorage>();
    text = UIText::Build<UITextDefault>;
    video = neighbours::VideoItemTemplate();
}

std::map<std::string, const ImageTemplate*> InnerResourceManager::Images() const {
    std::map<std::string, const ImageTemplate*> table;
    // The pointers are borrowed from the storage, so the table is good only while the storage
    // keeps those images.
    for (const auto& image : imageStorage->Images()) table[image->name] = image.get();
    return table;
}

void InnerResourceManager::Initialize() {
    // Assigning an empty set clears all the members of ResourceSet at once; builtIn and the two
    // templates lie outside it and stay.
    Adopt({});
    imageStorage->Initialize();
    Common::Instance().SE->ClearSound();
}

}  // namespace orvale::inline BV::inline Tessaryn

#pragma once

#include <map>
#include <string>

#include "engine/resources/built_in_assets.h"
#include "engine/resources/resource_set.h"
#include "engine/ui/ui_image_storage.h"
#include "runtime/scene/singleton.h"

namespace orvale::inline BV::inline Tessaryn {

// The registry of the loaded scenario. It outlives scene loads: the loaders fill it, the engine's services read it.
class InnerResourceManager : public Singleton<InnerResourceManager>, public ResourceSet {
public:
    // Made on first use.
    static InnerResourceManager& Instance();

    // Replaces the plots, movies, sounds and sphere pictures with those of a preloaded set.
    void Adopt(const ResourceSet& resources) { ResourceSet::operator=(resources); }
    // Forgets the scenario. What ships with the application stays.
    void Initialize();

    // The scenario's sprites.
    UIImageStorage& ImageStorage() const { return *imageStorage; }
    // The templates made from them, by name; of two with one name, the later counts.
    std::map<std::string, const ImageTemplate*> Images() const;

    BuiltInAssets builtIn;
    // The templates of text items and video items.
    ItemTemplate text;
    ItemTemplate video;

private:
    void OnCreate() override;

    Ref<UIImageStorage> imageStorage;
};

}  // namespace orvale::inline BV::inline Tessaryn

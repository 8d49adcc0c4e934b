#pragma once

#include <vector>

#include "content/theme/texture_loader.h"
#include "engine/extensions/singleton_behaviour.h"

namespace orvale {

// Loads and applies the theme whenever `currentProcess` is set to Start. Setting it to Waitting abandons that.
class Initializer : public SingletonBehaviour<Initializer> {
public:
    enum class InitProcess {
        Waitting,
        Start,
        TextureLoaderInitializing,
        TextureLoaderInitComplete,
        TextureLoaderLoading,
        TextureLoaderLoaded,
        TextureLoaderSetting,
        TextureLoaderSetEnd,
        Completed,
    };

    InitProcess currentProcess = InitProcess::Waitting;

private:
    void OnCreate() override { GetNode().KeepAcrossScenes(); }
    void OnStep() override;
    Routine FetchList();
    Routine FetchPictures();

    std::vector<FileData> fileDataList;
};

}  // namespace orvale

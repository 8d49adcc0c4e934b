#include "content/theme/initializer.h"

#include "content/theme/texture_loader.h"

namespace orvale {

void Initializer::OnStep() {
    if (currentProcess == InitProcess::Waitting || currentProcess == InitProcess::Start) StopRoutines();
    if (currentProcess == InitProcess::Start) StartRoutine(LoadTheme());
}

Routine Initializer::LoadTheme() {
    currentProcess = InitProcess::TextureLoaderInitializing;
    std::vector<FileData> fileDataList = co_await TextureLoader::GetUrlList();
    currentProcess = InitProcess::TextureLoaderLoading;
    co_await TextureLoader::LoadAll(std::move(fileDataList));
    TextureLoader::AllImageSet();
    currentProcess = InitProcess::Completed;
}

}  // namespace orvale

/*
 * Drives the theme load as a state machine: OnStep starts a routine, which moves `currentProcess`
 * on when it is done, and a later step acts on the new state. Routines are stopped before a new
 * start, so an earlier load cannot move the state of the next one.
 */
#include "content/theme/initializer.h"

#include <utility>

namespace orvale {

void Initializer::OnStep() {
    using enum InitProcess;
    switch (currentProcess) {
        case Waitting: StopRoutines(); break;
        case Start:
            StopRoutines();
            StartRoutine(FetchList());
            break;
        case TextureLoaderInitComplete: StartRoutine(FetchPictures()); break;
        case TextureLoaderLoaded:
            currentProcess = TextureLoaderSetting;
            TextureLoader::AllImageSet();
            currentProcess = TextureLoaderSetEnd;
            break;
        case TextureLoaderSetEnd: currentProcess = Completed; break;
        default: break;
    }
}

Routine Initializer::FetchList() {
    // Leaving Start at once keeps later steps from restarting the routine.
    currentProcess = InitProcess::TextureLoaderInitializing;
    fileDataList = co_await TextureLoader::GetUrlList();
    currentProcess = InitProcess::TextureLoaderInitComplete;
}

Routine Initializer::FetchPictures() {
    currentProcess = InitProcess::TextureLoaderLoading;
    // The exchange leaves the member empty for the next load.
    co_await TextureLoader::LoadAll(std::exchange(fileDataList, {}));
    currentProcess = InitProcess::TextureLoaderLoaded;
}

}  // namespace orvale

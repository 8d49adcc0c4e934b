#include "engine/sound/sound.h"

#include "engine/common.h"
#include "engine/plot/plot_manager.h"

namespace orvale::inline BV::inline Tessaryn {

void Sound::OnStart() {
    if (!source.IsPlaying()) source.Play();
}

void Sound::OnStep() {
    if (!pauseFlag.empty()) FollowPauseFlag();
    if (!source.IsPlaying() && !paused) GetNode().Destroy();
}

void Sound::FollowPauseFlag() {
    PlotManager& runner = *Common::Instance().Plot;
    const bool held = runner.Exist() && runner.Current().GetFlag(pauseFlag);
    if (std::exchange(paused, held) != held) held ? source.Pause() : source.Resume();
}

}  // namespace orvale::inline BV::inline Tessaryn

#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace orvale {

// A soft tick and a pause, to be looped while a gauge runs.
std::shared_ptr<const AudioClip> CountSound();
// A short chime.
std::shared_ptr<const AudioClip> DecisionSound();

}  // namespace orvale

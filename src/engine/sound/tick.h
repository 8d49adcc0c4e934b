#pragma once

#include <memory>

#include "platform/audio/audio_source.h"

namespace orvale::inline BV::inline Tessaryn {

// A soft tick and the silence after it, half a second in all.
std::shared_ptr<AudioClip> MakeTick();

}  // namespace orvale::inline BV::inline Tessaryn

#pragma once

#include <filesystem>

#include "runtime/core/bytes.h"

// Pictures and sounds that cost far more to decode than they weigh.
namespace orvale {

// One flat grey, in several scans, without chroma subsampling.
Bytes ProgressiveJpeg(int width, int height);
// The same picture whose frame claims another size.
Bytes ClaimingSize(Bytes jpeg, int width, int height);
// `count` application segments of nearly 64 KiB each just after the start, so that the frame lies further in.
Bytes WithLeadingSegments(ByteView jpeg, int count);

// Stereo at 48 kHz, as Ogg Vorbis, written to `file`.
void WriteSilentOgg(const std::filesystem::path& file, int seconds);

}  // namespace orvale

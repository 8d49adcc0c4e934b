#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/decode_budget.h"
#include "runtime/core/bytes.h"
#include "runtime/core/result.h"

namespace orvale {

// A whole sound in memory, as interleaved 16-bit samples in one or two channels. Clips may be made on any thread.
class AudioClip {
public:
    // About 45 minutes of 48 kHz stereo.
    static constexpr std::size_t kSampleLimit = std::size_t{1} << 28;

    // WAV, AIFF, Ogg Vorbis or MP3, told apart by content. More than two channels are mixed down to one.
    static Result<std::shared_ptr<AudioClip>> Decode(ByteView file, std::size_t sampleLimit = kSampleLimit);
    // The same, from a file that is read as it is decoded. Once the header is read, and before the samples are
    // allocated, the clip takes their size from `budget` and holds it for its life: a sound that would pass the budget
    // fails without taking any. Blocks.
    static Result<std::shared_ptr<AudioClip>> Read(const std::filesystem::path& file, const DecodeBudget& budget,
                                                   std::size_t sampleLimit = kSampleLimit);
    // Samples run from -1 to 1.
    static std::shared_ptr<AudioClip> FromSamples(std::span<const float> samples, int channels, int sampleRate);

    AudioClip(std::vector<std::int16_t> samples, int channels, int sampleRate, DecodeBudget::Share share = {});

    std::span<const std::int16_t> Samples() const { return samples; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    std::size_t FrameCount() const { return samples.size() / channels; }
    // In seconds.
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate); }

    std::string name;

private:
    std::vector<std::int16_t> samples;
    int channels;
    int sampleRate;
    DecodeBudget::Share share;
};

}  // namespace orvale

#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

#include "platform/c_handle.h"

namespace orvale {
namespace {

constexpr sf_count_t kFramesPerRead = 4096;
constexpr int kHighestSampleRate = 384'000;

// Bytes in memory, as libsndfile reads a file.
struct MemoryFile {
    ByteView bytes;
    sf_count_t position = 0;

    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        return Of(self).position = origin + std::clamp(offset, -origin, Length(self) - origin);
    }

    static sf_count_t Read(void* target, sf_count_t wanted, void* self) {
        MemoryFile& file = Of(self);
        const sf_count_t count = std::clamp<sf_count_t>(wanted, 0, Length(self) - file.position);
        std::copy_n(file.bytes.data() + file.position, count, static_cast<std::uint8_t*>(target));
        file.position += count;
        return count;
    }
};

std::int16_t Quantize(float sample) {
    if (std::isnan(sample)) return 0;
    return static_cast<std::int16_t>(std::clamp(sample, -1.0f, 1.0f) * std::numeric_limits<std::int16_t>::max());
}

// Appends the mean of each `groupSize` samples.
void AppendMixed(std::span<const float> samples, int groupSize, std::vector<std::int16_t>& target) {
    for (const float* group = samples.data(); group != samples.data() + samples.size(); group += groupSize) {
        target.push_back(Quantize(std::accumulate(group, group + groupSize, 0.0f) / static_cast<float>(groupSize)));
    }
}

}  // namespace

Result<std::shared_ptr<AudioClip>> AudioClip::Decode(ByteView file, std::size_t sampleLimit) {
    MemoryFile memory{file};
    SF_VIRTUAL_IO access{MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, nullptr, MemoryFile::Tell};
    SF_INFO format{};
    const CHandle<SNDFILE, sf_close> sound(sf_open_virtual(&access, SFM_READ, &format, &memory));
    // The reason lies in a global of the library, which another thread may be writing.
    if (!sound) return Fail("sf_open_virtual: the sound is corrupt or of an unknown format");
    if (format.samplerate < 1 || format.samplerate > kHighestSampleRate) {
        return Fail("A sample rate of {} is out of bounds", format.samplerate);
    }

    // The header's frame count is not trusted; and floats are read since lossy codecs overshoot the 16-bit range.
    const int groupSize = format.channels > 2 ? format.channels : 1;
    std::vector<std::int16_t> samples;
    std::vector<float> chunk(kFramesPerRead * format.channels);
    for (sf_count_t frames = 0; (frames = sf_readf_float(sound.get(), chunk.data(), kFramesPerRead)) > 0;) {
        const auto read = std::span(chunk).first(frames * format.channels);
        if (samples.size() + read.size() / groupSize > sampleLimit)
            return Fail("The sound has more than {} samples", sampleLimit);
        AppendMixed(read, groupSize, samples);
    }
    if (sf_error(sound.get()) != SF_ERR_NO_ERROR) return Fail("sf_readf_float: {}", sf_strerror(sound.get()));
    if (samples.empty()) return Fail("The sound has no samples");
    samples.shrink_to_fit();
    return std::make_shared<AudioClip>(std::move(samples), format.channels / groupSize, format.samplerate);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::span<const float> samples, int channels, int sampleRate) {
    std::vector<std::int16_t> quantized(samples.size());
    std::transform(samples.begin(), samples.end(), quantized.begin(), Quantize);
    return std::make_shared<AudioClip>(std::move(quantized), channels, sampleRate);
}

AudioClip::AudioClip(std::vector<std::int16_t> interleaved, int channels, int sampleRate)
    : samples(std::move(interleaved)), channels(channels), sampleRate(sampleRate) {
    ORVALE_ASSERT((channels == 1 || channels == 2) && samples.size() % channels == 0 && sampleRate > 0);
}

}  // namespace orvale

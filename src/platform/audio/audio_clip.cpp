/*
 * Decodes sounds with libsndfile into interleaved 16-bit samples of one or two channels. Decode
 * takes bytes in memory, through the callbacks of MemoryFile, and Read takes a file; both hand the
 * opened sound to DecodeOpened, which checks the header before it allocates the sample buffer. The
 * share of the budget moves into the clip together with the samples. FromSamples skips the decoder
 * and only quantizes.
 */
#include "platform/audio/audio_clip.h"

#include <fcntl.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

#include "platform/c_handle.h"
#include "platform/store/file_descriptor.h"

namespace orvale {
namespace {

constexpr sf_count_t kFramesPerRead = 4096;
constexpr int kHighestSampleRate = 384'000;

// Bytes in memory, as libsndfile reads a file.
struct MemoryFile {
    ByteView bytes;
    // Stays between 0 and the number of bytes: Seek clamps to that range, and Read advances by no
    // more than what is left.
    sf_count_t position = 0;

    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        // Clamps the offset, not the sum, so that a huge offset cannot overflow. With 100 bytes
        // and the position at 90, moving on by 20 is cut to 10 and ends at 100.
        return Of(self).position = origin + std::clamp(offset, -origin, Length(self) - origin);
    }

    static sf_count_t Read(void* target, sf_count_t wanted, void* self) {
        MemoryFile& file = Of(self);
        // At the end of the bytes this is 0, which tells the library that there is no more.
        const sf_count_t count = std::clamp<sf_count_t>(wanted, 0, Length(self) - file.position);
        std::copy_n(file.bytes.data() + file.position, count, static_cast<std::uint8_t*>(target));
        file.position += count;
        return count;
    }
};

std::int16_t Quantize(float sample) {
    // clamp lets a NaN through, and converting that to an integer is undefined.
    if (std::isnan(sample)) return 0;
    // The fraction is cut off: 0.5 gives 16383.5 and so 16383. The lowest result is -32767, as -1
    // is scaled by the same factor as 1.
    return static_cast<std::int16_t>(std::clamp(sample, -1.0f, 1.0f) * std::numeric_limits<std::int16_t>::max());
}

// Appends the mean of each `groupSize` samples.
void AppendMixed(std::span<const float> samples, int groupSize, std::vector<std::int16_t>& target) {
    // The number of samples must be a multiple of `groupSize`, or the pointer would step over the
    // end that the loop compares with.
    for (const float* group = samples.data(); group != samples.data() + samples.size(); group += groupSize) {
        target.push_back(Quantize(std::accumulate(group, group + groupSize, 0.0f) / static_cast<float>(groupSize)));
    }
}

using SoundFile = CHandle<SNDFILE, sf_close>;

// Reads the whole sound into one buffer of the size that the header gives, which the budget pays for where one is
// given. A header that promises more than the file holds has the buffer cut to what was read, and the rest of its share
// given back; reading stops where it promises less.
Result<std::shared_ptr<AudioClip>> DecodeOpened(const SoundFile& sound, const SF_INFO& format,
                                                const DecodeBudget* budget, std::size_t sampleLimit) {
    // The reason lies in a global of the library, which another thread may be writing.
    if (!sound) return Fail("sf_open: the sound is corrupt or of an unknown format");
    if (format.samplerate < 1 || format.samplerate > kHighestSampleRate) {
        return Fail("A sample rate of {} is out of bounds", format.samplerate);
    }
    if (format.channels < 1) return Fail("A sound of {} channels", format.channels);
    // Mono and stereo are kept, with a group of 1. More channels are mixed down to one: six give a
    // group of 6 and one channel.
    const int groupSize = format.channels > 2 ? format.channels : 1;
    const int channels = format.channels / groupSize;
    if (format.frames < 1) return Fail("The sound has no samples");
    // Dividing the limit avoids the overflow that multiplying an enormous frame count could cause.
    // The limit counts the samples of all kept channels: 10 allows 5 stereo frames.
    if (static_cast<std::uint64_t>(format.frames) > sampleLimit / channels) {
        return Fail("The sound has more than {} samples", sampleLimit);
    }
    const auto sampleCount = static_cast<std::size_t>(format.frames) * channels;

    DecodeBudget::Share share;
    if (budget) {
        // Taken before the buffer is allocated, so that a refused sound does not use the memory
        // first.
        Result<DecodeBudget::Share> taken = budget->Reserve(sampleCount * sizeof(std::int16_t));
        if (!taken) return Fail("{} samples: {}", sampleCount, taken.Failure().message);
        share = *std::move(taken);
    }
    std::vector<std::int16_t> samples;
    samples.reserve(sampleCount);
    // Floats, since lossy codecs overshoot the 16-bit range.
    std::vector<float> chunk(kFramesPerRead * format.channels);
    while (samples.size() < sampleCount) {
        // Never asks for more than is still missing, so the buffer does not outgrow its
        // reservation: 5000 frames are read as 4096 and 904.
        const sf_count_t wanted = std::min<sf_count_t>(kFramesPerRead, (sampleCount - samples.size()) / channels);
        const sf_count_t frames = sf_readf_float(sound.get(), chunk.data(), wanted);
        if (frames <= 0) break;
        AppendMixed(std::span(chunk).first(frames * format.channels), groupSize, samples);
    }
    // A failed read ends the loop just like a short file, so the two are told apart here.
    if (sf_error(sound.get()) != SF_ERR_NO_ERROR) return Fail("sf_readf_float: {}", sf_strerror(sound.get()));
    if (samples.empty()) return Fail("The sound has no samples");
    if (samples.size() < sampleCount) {
        samples.shrink_to_fit();
        // Uses the capacity, since shrink_to_fit is only a request and may leave the buffer larger
        // than its contents.
        share.ShrinkTo(samples.capacity() * sizeof(std::int16_t));
    }
    return std::make_shared<AudioClip>(std::move(samples), channels, format.samplerate, std::move(share));
}

}  // namespace

Result<std::shared_ptr<AudioClip>> AudioClip::Decode(ByteView file, std::size_t sampleLimit) {
    // `memory` and `access` are declared before `sound`, so they outlive it and the callbacks stay
    // usable until sf_close is done.
    MemoryFile memory{file};
    // The null stands in the place of the write callback, which a sound opened with SFM_READ does
    // not need.
    SF_VIRTUAL_IO access{MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, nullptr, MemoryFile::Tell};
    SF_INFO format{};
    const SoundFile sound(sf_open_virtual(&access, SFM_READ, &format, &memory));
    return DecodeOpened(sound, format, nullptr, sampleLimit);
}

Result<std::shared_ptr<AudioClip>> AudioClip::Read(const std::filesystem::path& file, const DecodeBudget& budget,
                                                   std::size_t sampleLimit) {
    // Without O_NONBLOCK, a pipe in the place of a file would hold the thread for ever.
    const Result<FileDescriptor> descriptor = FileDescriptor::Open(file, O_RDONLY | O_NONBLOCK);
    if (!descriptor) return descriptor.Failure();
    SF_INFO format{};
    // SF_FALSE leaves closing the descriptor to `descriptor`, which is destroyed after `sound`.
    const SoundFile sound(sf_open_fd(descriptor->Number(), SFM_READ, &format, SF_FALSE));
    return DecodeOpened(sound, format, &budget, sampleLimit);
}

// Nothing is mixed down or charged to a budget here, so the caller must bring one or two channels.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::span<const float> samples, int channels, int sampleRate) {
    std::vector<std::int16_t> quantized(samples.size());
    std::transform(samples.begin(), samples.end(), quantized.begin(), Quantize);
    return std::make_shared<AudioClip>(std::move(quantized), channels, sampleRate);
}

AudioClip::AudioClip(std::vector<std::int16_t> interleaved, int channels, int sampleRate, DecodeBudget::Share share)
    : samples(std::move(interleaved)), channels(channels), sampleRate(sampleRate), share(std::move(share)) {
    // Checks the member `samples`, as the parameter has been moved from. The channel test comes
    // first, which also keeps the modulo from dividing by zero.
    ORVALE_ASSERT((channels == 1 || channels == 2) && samples.size() % channels == 0 && sampleRate > 0);
}

}  // namespace orvale

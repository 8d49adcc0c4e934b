#include "tests/support/hostile_media.h"

#include <fmt/format.h>
#include <turbojpeg.h>

#include <cstdlib>

#include "platform/c_handle.h"
#include "runtime/core/contract.h"
#include "runtime/graphics/bitmap.h"

namespace orvale {
namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kProgressiveFrame = 0xC2;
constexpr std::uint8_t kLastApplicationSegment = 0xEF;

}  // namespace

Bytes ProgressiveJpeg(int width, int height) {
    const Bitmap picture = Bitmap::Blank(width, height, PixelFormat::Rgb8);
    const CHandle<void, tjDestroy> context(tjInitCompress());
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int status = tjCompress2(context.get(), picture.pixels.data(), width, 0, height, TJPF_RGB, &buffer, &size,
                                   TJSAMP_444, 75, TJFLAG_PROGRESSIVE);
    const CHandle<unsigned char, tjFree> file(buffer);
    ORVALE_ASSERT(status == 0);
    return Bytes(file.get(), file.get() + size);
}

Bytes ClaimingSize(Bytes jpeg, int width, int height) {
    for (std::size_t at = 0; at + 9 < jpeg.size(); ++at) {
        if (jpeg[at] != kMarker || jpeg[at + 1] != kProgressiveFrame) continue;
        // Length, precision, then the height and the width.
        jpeg[at + 5] = height >> 8;
        jpeg[at + 6] = height & 0xFF;
        jpeg[at + 7] = width >> 8;
        jpeg[at + 8] = width & 0xFF;
        return jpeg;
    }
    ORVALE_ASSERT(!"a progressive frame");
    return jpeg;
}

Bytes WithLeadingSegments(ByteView jpeg, int count) {
    constexpr std::size_t kLength = 0xFFFF;
    Bytes file(jpeg.begin(), jpeg.begin() + 2);
    for (int segment = 0; segment < count; ++segment) {
        file.insert(file.end(), {kMarker, kLastApplicationSegment, kLength >> 8, kLength & 0xFF});
        file.insert(file.end(), kLength - 2, 'x');
    }
    file.insert(file.end(), jpeg.begin() + 2, jpeg.end());
    return file;
}

void WriteSilentOgg(const std::filesystem::path& file, int seconds) {
    const std::string command =
        fmt::format("ffmpeg -nostdin -v error -y -f lavfi -i anullsrc=r=48000:cl=stereo -t {} -c:a libvorbis '{}'",
                    seconds, file.string());
    ORVALE_ASSERT(std::system(command.c_str()) == 0);
}

}  // namespace orvale

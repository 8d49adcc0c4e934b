#include <gtest/gtest.h>

#include "platform/image/image_codec.h"
#include "platform/image/resize.h"

namespace orvale {
namespace {

// Red grows to the right and green downwards.
Bitmap Gradient() {
    Bitmap bitmap = Bitmap::Blank(61, 47);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) std::ranges::copy(std::array{x * 4, y * 4, 40, 128}, bitmap.At(x, y));
    }
    return bitmap;
}

TEST(Image, PngIsLosslessAndDecodesToRgba) {
    EXPECT_EQ(DecodeImage(*EncodePng(Gradient()))->pixels, Gradient().pixels);
    EXPECT_EQ(DecodeImage(*EncodePng({1, 1, PixelFormat::R8, {9}}))->pixels, (Bytes{9, 9, 9, 255}));
}

TEST(Image, JpegKeepsColoursAndOrientation) {
    const Bitmap decoded = *DecodeImage(*EncodeJpeg(Gradient(), 95));
    ASSERT_EQ(decoded.width, 61);
    ASSERT_EQ(decoded.height, 47);
    const int expected[] = {200, 20, 40, 255};
    for (int channel = 0; channel < 4; ++channel) EXPECT_NEAR(decoded.At(50, 5)[channel], expected[channel], 6);
}

TEST(Image, OversizedCutAndDamagedFilesAreFailures) {
    for (const Bytes& file : {*EncodePng(Gradient()), *EncodeJpeg(Gradient())}) {
        EXPECT_FALSE(DecodeImage(file, {.side = 60}));
        EXPECT_FALSE(DecodeImage(file, {.pixels = 61 * 47 - 1}));
        for (std::size_t size = 0; size + 32 < file.size(); ++size) {
            EXPECT_FALSE(DecodeImage(ByteView(file).first(size))) << size;
            Bytes damaged = file;
            damaged[size] ^= 0xFF;
            if (const auto bitmap = DecodeImage(damaged, {.side = 512})) {
                EXPECT_EQ(bitmap->pixels.size(), bitmap->Stride() * bitmap->height);
            }
        }
    }
    EXPECT_FALSE(EncodePng({}));
    EXPECT_FALSE(EncodeJpeg({}));
}

TEST(Image, ResizeAveragesAndInterpolates) {
    EXPECT_EQ(Resize(Gradient(), 61, 47).pixels, Gradient().pixels);
    EXPECT_EQ(Resize({2, 2, PixelFormat::R8, {0, 200, 200, 0}}, 1, 1).pixels, Bytes{100});
    EXPECT_EQ(Resize({2, 1, PixelFormat::R8, {0, 200}}, 4, 1).pixels, (Bytes{0, 50, 150, 200}));
}

}  // namespace
}  // namespace orvale

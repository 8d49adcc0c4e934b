#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/image/image_codec.h"
#include "platform/image/resize.h"
#include "platform/store/files.h"
#include "tests/support/hostile_media.h"
#include "tests/support/temporary_folder.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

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

// A progressive picture of 256 by 128 keeps 64 coefficients of two bytes for each block of each of its three
// components while it is decoded.
TEST(Image, ABudgetPaysForTheFileTheDecoderAndThePixels) {
    constexpr std::uint64_t kPixels = 256 * 128 * 4;
    constexpr std::uint64_t kCoefficients = 32 * 16 * 3 * 64 * 2;
    const struct {
        const char* name;
        Bytes file;
        std::uint64_t working;
        std::uint64_t kept;
    } cases[] = {
        {"png", *EncodePng(Gradient()), 0, 61 * 47 * 4},
        {"baseline", *EncodeJpeg(Gradient()), 0, 61 * 47 * 4},
        {"progressive", ProgressiveJpeg(256, 128), kCoefficients, kPixels},
    };
    TemporaryFolder folder;
    for (const auto& [name, file, working, kept] : cases) {
        SCOPED_TRACE(name);
        const std::uint64_t enough = file.size() + working + kept;
        ASSERT_TRUE(WriteFile(folder / name, file));
        for (const bool fromFile : {false, true}) {
            const auto decode = [&](const DecodeBudget& budget) {
                return fromFile ? ReadImageFile(folder / name, budget) : DecodeImage(file, budget);
            };
            const DecodeBudget tight(enough - 1);
            EXPECT_FALSE(decode(tight));
            EXPECT_EQ(tight.Taken(), 0);

            const DecodeBudget exact(enough);
            Result<BudgetedImage> image = decode(exact);
            ASSERT_TRUE(image) << image.Failure().message;
            EXPECT_EQ(exact.Taken(), kept);
            image = Fail("released");
            EXPECT_EQ(exact.Taken(), 0);
        }
    }
}

TEST(Image, AFrameThatClaimsMoreThanTheFileCanHoldFailsBeforeTakingAnything) {
    const DecodeBudget budget(std::uint64_t{4} << 30);
    const Bytes lie = ClaimingSize(ProgressiveJpeg(64, 32), 16384, 8192);
    ASSERT_LT(lie.size(), 4096);
    const Result<BudgetedImage> image = DecodeImage(lie, budget);
    ASSERT_FALSE(image);
    EXPECT_NE(image.Failure().message.find("too short"), std::string::npos) << image.Failure().message;
    EXPECT_EQ(budget.Taken(), 0);
}

TEST(Image, AFileIsReadWholeOnlyOnceItsHeaderHasTakenItsShare) {
    TemporaryFolder folder;
    const DecodeBudget budget(std::uint64_t{64} << 20);
    // The frame lies past the first bytes read.
    const Bytes far = WithLeadingSegments(*EncodeJpeg(Gradient(), 95), 5);
    ASSERT_TRUE(WriteFile(folder / "far.jpg", far));
    {
        const Result<BudgetedImage> read = ReadImageFile(folder / "far.jpg", budget);
        ASSERT_TRUE(read) << read.Failure().message;
        EXPECT_EQ(read->bitmap.pixels, DecodeImage(far)->pixels);
    }

    // A small picture padded out past the budget, and a file past what any file may be.
    const fs::path padded = folder / "padded.jpg";
    ASSERT_TRUE(WriteFile(padded, *EncodeJpeg(Gradient())));
    fs::resize_file(padded, budget.Limit());
    EXPECT_FALSE(ReadImageFile(padded, budget));
    fs::resize_file(padded, kLargestFileInMemory + 1);
    EXPECT_FALSE(ReadImageFile(padded, DecodeBudget(std::uint64_t{8} << 30)));
    EXPECT_FALSE(ReadImageFile(folder / "missing.jpg", budget));
    ASSERT_EQ(mkfifo((folder / "pipe.jpg").c_str(), 0600), 0);
    EXPECT_FALSE(ReadImageFile(folder / "pipe.jpg", budget));
    EXPECT_EQ(budget.Taken(), 0);
}

TEST(Image, ResizeAveragesAndInterpolates) {
    EXPECT_EQ(Resize(Gradient(), 61, 47).pixels, Gradient().pixels);
    EXPECT_EQ(Resize({2, 2, PixelFormat::R8, {0, 200, 200, 0}}, 1, 1).pixels, Bytes{100});
    EXPECT_EQ(Resize({2, 1, PixelFormat::R8, {0, 200}}, 4, 1).pixels, (Bytes{0, 50, 150, 200}));
}

}  // namespace
}  // namespace orvale

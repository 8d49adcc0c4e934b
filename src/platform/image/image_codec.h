#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/decode_budget.h"
#include "runtime/core/bytes.h"
#include "runtime/core/result.h"
#include "runtime/graphics/bitmap.h"

// PNG and JPEG. These may be called from any thread; a large picture belongs in a background job.
namespace orvale {

// Checked against the header, before any memory is taken for the pixels.
struct ImageLimits {
    int side = 16384;
    std::int64_t pixels = std::int64_t{16384} * 8192;
};

struct ImageSize {
    int width = 0;
    int height = 0;
};

// From the header alone.
Result<ImageSize> ReadImageSize(ByteView file);
// Tells the two formats apart by content. The result is Rgba8.
Result<Bitmap> DecodeImage(ByteView file, ImageLimits limits = {});

// A decoded picture and its share of a budget, which goes with the pixels.
struct BudgetedImage {
    Bitmap bitmap;
    DecodeBudget::Share share;
};
// Once the header is read, and before the pixels are allocated, the picture takes from `budget` the file's bytes, the
// decoder's own buffers and its pixels: a picture that would pass it fails without taking any. Only the pixels' share
// stays with the picture.
Result<BudgetedImage> DecodeImage(ByteView file, const DecodeBudget& budget, ImageLimits limits = {});
// The same for a file, of which only the first bytes are read before the picture has taken its share. Blocks.
Result<BudgetedImage> ReadImageFile(const std::filesystem::path& path, const DecodeBudget& budget,
                                    ImageLimits limits = {});

Result<Bytes> EncodePng(const Bitmap& bitmap);
// `quality` runs from 1 to 100. Alpha is dropped.
Result<Bytes> EncodeJpeg(const Bitmap& bitmap, int quality = 75);

}  // namespace orvale

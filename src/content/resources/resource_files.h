#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "content/cipher/plot_cipher.h"
#include "content/records/record_limits.h"
#include "content/records/resource_list.h"
#include "engine/plot/plot_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/image/image_codec.h"
#include "runtime/core/result.h"
#include "runtime/graphics/sprite.h"

// From a scenario's files to the objects that the engine plays. The readers block, and belong in a background job.
namespace orvale {

// Every file of a kind folder and the folders below it, but for the "temp" folder of an interrupted download.
std::vector<std::filesystem::path> ListKindFiles(const std::filesystem::path& kindFolder);

// Within the limits on a plot file's bytes, its texts and its lists.
Result<Data::Plot> ReadPlot(const std::filesystem::path& file, const PlotKey& keys, const RecordLimits& limits);

enum class AudioType { Unknown, Mpeg, OggVorbis, Wav, Aiff, Mod, ImpulseTracker, S3m, Xm };
// By the extension as it is spelt.
AudioType GetAudioType(const std::filesystem::path& audio);
// The clip is named after the file, without its extension. Its samples take their share of `budget`.
Result<std::shared_ptr<AudioClip>> ReadClip(const std::filesystem::path& file, const DecodeBudget& budget);
Result<BudgetedImage> ReadPicture(const std::filesystem::path& file, const DecodeBudget& budget);
// Shares a decoded picture, whose share of the budget returns when its last owner lets go; a worker frees its pixels.
// Main loop only.
std::shared_ptr<const Bitmap> SharePicture(BudgetedImage picture);

// In the order of the resource list, whose first plot starts the scenario. Plots that it does not name are dropped.
std::vector<Data::Plot> SortingPlot(const std::vector<Data::Plot>& plots, const JsonResource& resource);

// Named after the entry's file, up to the first ".". Fails when the entry's rectangle does not fit the picture.
Result<SpritePtr> SettingTexture(const JsonSprite& entry, std::shared_ptr<const Bitmap> picture);
// For a picture whose size may differ from the entry's: the sprite is all of it.
Result<SpritePtr> SettingWebGLTexture(JsonSprite entry, std::shared_ptr<const Bitmap> picture);
Result<TexturePtr> MakeSphereTexture(const JsonTexture& entry, std::shared_ptr<const Bitmap> picture);

}  // namespace orvale

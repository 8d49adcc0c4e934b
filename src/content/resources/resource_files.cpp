/*
 * Turns a scenario's files into what the engine plays: plots, clips, sprites and textures. Reading
 * and building are separate steps, so one decoded picture can serve several sprites: ReadPicture
 * yields the bitmap with its share of the budget, SharePicture makes it shared, and SettingTexture
 * or MakeSphereTexture builds on the shared pointer. Failures go back to the caller as a Result,
 * and nobody is told of them here.
 */
#include "content/resources/resource_files.h"

#include <algorithm>
#include <array>

#include "platform/device/background_jobs.h"
#include "platform/image/image_codec.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "runtime/scene/world.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

struct AudioExtension {
    std::string_view extension;
    AudioType type;
};

// Each key keeps its dot, because path::extension() returns one. The match is exact, so "a.MP3"
// comes out as Unknown.
constexpr auto kAudioExtensions = std::to_array<AudioExtension>({
    {".mp3", AudioType::Mpeg},
    {".ogg", AudioType::OggVorbis},
    {".wav", AudioType::Wav},
    {".aiff", AudioType::Aiff},
    {".aif", AudioType::Aiff},
    {".mod", AudioType::Mod},
    {".it", AudioType::ImpulseTracker},
    {".s3m", AudioType::S3m},
    {".xm", AudioType::Xm},
});

// A filter mode other than these two leaves the texture's default filter.
TexturePtr MakeTexture(std::string name, std::shared_ptr<const Bitmap> picture, int filterMode) {
    auto texture = std::make_shared<Texture>(std::move(picture));
    texture->name = std::move(name);
    if (filterMode == kPointFilter) texture->filter = Texture::Filter::Point;
    if (filterMode == kTrilinearFilter) texture->filter = Texture::Filter::Mipmapped;
    return texture;
}

// The far edges may touch the picture's: in one 100 wide, x 60 with width 40 fits and x 61 does
// not. A positive size also keeps SettingTexture from dividing by zero.
bool Fits(const Rect_Json& rect, const Bitmap& picture) {
    return rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
           rect.x + rect.width <= static_cast<float>(picture.width) &&
           rect.y + rect.height <= static_cast<float>(picture.height);
}

}  // namespace

std::vector<fs::path> ListKindFiles(const fs::path& kindFolder) {
    // A folder that cannot be listed counts as an empty one.
    std::vector<fs::path> files = ListFiles(kindFolder, ListDepth::Recursive).ValueOr({});
    std::erase_if(files,
                  [temporary = kindFolder / "temp"](const fs::path& file) { return file.parent_path() == temporary; });
    return files;
}

// The file's stem is the name under which its key is looked up, so a renamed file no longer
// deciphers. The byte limit applies before deciphering, the plot limits while the record is read.
Result<Data::Plot> ReadPlot(const fs::path& file, const PlotKey& keys, const RecordLimits& limits) {
    Result<std::string> enciphered = ReadTextFile(file, limits.plotFile);
    if (!enciphered) return enciphered.Failure();
    const Result<std::string> plain = keys.DecipherConsuming(file.stem().string(), *std::move(enciphered));
    return plain ? ReadRecord<Data::Plot>(*plain, limits.Plots()) : plain.Failure();
}

AudioType GetAudioType(const fs::path& audio) {
    const auto known = std::ranges::find(kAudioExtensions, audio.extension().string(), &AudioExtension::extension);
    return known == kAudioExtensions.end() ? AudioType::Unknown : known->type;
}

Result<std::shared_ptr<AudioClip>> ReadClip(const fs::path& file, const DecodeBudget& budget) {
    Result<std::shared_ptr<AudioClip>> clip = AudioClip::Read(file, budget);
    if (clip) (*clip)->name = file.stem();
    return clip;
}

Result<BudgetedImage> ReadPicture(const fs::path& file, const DecodeBudget& budget) {
    return ReadImageFile(file, budget);
}

std::shared_ptr<const Bitmap> SharePicture(BudgetedImage picture) {
    return Service<BackgroundJobs>().ShareFreeingInBackground(std::move(picture.bitmap), std::move(picture.share));
}

// Walks the list, not the plots: with B, C, A listed and A, B loaded, the result is B, A. The
// match is on the plot's own id, and an entry without a loaded plot leaves no gap.
std::vector<Data::Plot> SortingPlot(const std::vector<Data::Plot>& plots, const JsonResource& resource) {
    std::vector<Data::Plot> sorted;
    for (const JsonPlot& entry : resource.plots) {
        const auto plot = std::ranges::find(plots, entry.plot_name, &Data::Plot::plotId);
        if (plot != plots.end()) sorted.push_back(*plot);
    }
    return sorted;
}

Result<SpritePtr> SettingTexture(const JsonSprite& entry, std::shared_ptr<const Bitmap> picture) {
    const SpriteSetting& setting = entry.sprite_setting;
    const Rect_Json& rect = setting.rect;
    if (!Fits(rect, *picture)) return Fail("The rectangle of {} does not fit its picture", entry.sprite_name);

    // The entry measures from the picture's bottom, a sprite from its top.
    const float bottom = static_cast<float>(picture->height) - rect.y;
    // Without a "." the whole name stays. "a.b.png" becomes "a" here, but "a.b" in
    // MakeSphereTexture, which takes the stem.
    const std::string name = entry.sprite_name.substr(0, entry.sprite_name.find('.'));
    const SpriteSetting::Border& border = setting.border;
    // In a picture 100 high, a rectangle with y 10 and height 30 has its bottom at 90, so the
    // region runs from 60 to 90. The pivot turns from pixels into a fraction: 20 of a width of 40
    // gives 0.5.
    return std::make_shared<const Sprite>(Sprite{
        .name = name,
        .texture = MakeTexture(name, std::move(picture), setting.texture.filterMode),
        .region = {{rect.x, bottom - rect.height}, {rect.x + rect.width, bottom}},
        .border = {.left = border.x, .top = border.w, .right = border.z, .bottom = border.y},
        .pivot = {setting.pivot.x / rect.width, setting.pivot.y / rect.height},
    });
}

// The entry is a copy, since its size and rectangle are overwritten with the picture's. A picture
// without width or height still fails, in Fits.
Result<SpritePtr> SettingWebGLTexture(JsonSprite entry, std::shared_ptr<const Bitmap> picture) {
    Texture_Json& stored = entry.sprite_setting.texture;
    if (stored.width != picture->width || stored.height != picture->height) {
        Log::Debug("{} is listed as {}x{}, but is {}x{}", entry.sprite_name, stored.width, stored.height,
                   picture->width, picture->height);
    }
    stored.width = picture->width;
    stored.height = picture->height;
    entry.sprite_setting.rect = {.width = static_cast<float>(stored.width),
                                 .height = static_cast<float>(stored.height)};
    return SettingTexture(entry, std::move(picture));
}

Result<TexturePtr> MakeSphereTexture(const JsonTexture& entry, std::shared_ptr<const Bitmap> picture) {
    // The listed size only has to be positive; it is not compared with the picture's.
    if (entry.texture_width <= 0 || entry.texture_height <= 0) return Fail("{} has no size", entry.texture_name);
    Log::Debug("テクスチャにロードする手前");
    TexturePtr texture = MakeTexture(fs::path(entry.texture_name).stem(), std::move(picture), entry.texture_filterMode);
    texture->wrap = Texture::Wrap::RepeatAcross;
    // Mipmaps would show a seam where the picture's edges meet.
    if (texture->filter == Texture::Filter::Mipmapped) texture->filter = Texture::Filter::Linear;
    return texture;
}

}  // namespace orvale

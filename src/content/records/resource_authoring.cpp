/*
 * Turns files on disk into the entries of a resource list, and drops entries from a list whose
 * files are gone. The Describe functions take names from the path, the time from WriteTimeOf and a
 * picture's size from the caller, for no picture is opened here. A file that can't be read for its
 * time still gives an entry, with an empty time.
 */
#include "content/records/resource_authoring.h"

#include "content/records/write_time.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"

namespace orvale {
namespace {

constexpr float kPixelsPerUnit = 100;

// Bounds are in units and the rest in pixels, with the pivot at the middle. A picture of 300 by
// 200 pixels gets extents 1.5 and 1, a size of 3 by 2 and the pivot 150, 100. Center stays at
// zero, since Min and Max lie evenly around it.
SpriteSetting WholePicture(std::string name, glm::ivec2 size, SpriteSetting::Border border) {
    const glm::vec2 pixels = size;
    const glm::vec2 extents = pixels / kPixelsPerUnit / 2.0f;
    const Rect_Json rect{.width = pixels.x, .height = pixels.y, .xMax = pixels.x, .yMax = pixels.y};
    return {
        .border = border,
        .bounds = {.Min = {-extents.x, -extents.y},
                   .Max = {extents.x, extents.y},
                   .Size = {2 * extents.x, 2 * extents.y},
                   .Extents = {extents.x, extents.y}},
        .pivot = {pixels.x / 2, pixels.y / 2},
        .pixelsPerUnit = kPixelsPerUnit,
        .rect = rect,
        .texture = {.name = std::move(name), .height = size.y, .width = size.x, .filterMode = kBilinearFilter},
        .textureRect = rect,
    };
}

}  // namespace

JsonPlot DescribePlot(const std::filesystem::path& file) {
    return {.plot_name = file.stem(), .plot_lastWriteTime = WriteTimeOf(file)};
}

JsonSprite DescribeSprite(const std::filesystem::path& file, glm::ivec2 size, SpriteSetting::Border border) {
    // One inset above zero is enough to make it "Sliced". "Tiled" is not chosen here, whatever the
    // border.
    const bool sliced = border.w + border.x + border.y + border.z > 0;
    return {.sprite_name = file.filename(),
            .sprite_lastWriteTime = WriteTimeOf(file),
            .sprite_setting = WholePicture(file.stem(), size, border),
            .sprite_kind = std::string(kSpriteKinds[sliced ? 1 : 0])};
}

JsonTexture DescribeTexture(const std::filesystem::path& file, glm::ivec2 size) {
    return {.texture_name = file.filename(),
            .texture_lastWriteTime = WriteTimeOf(file),
            .texture_width = size.x,
            .texture_height = size.y,
            .texture_filterMode = kBilinearFilter};
}

JsonSound DescribeSound(const std::filesystem::path& file) {
    return {.sound_name = file.filename(),
            .sound_lastWriteTime = WriteTimeOf(file),
            .sound_id = file.stem(),
            .sound_kind = std::string(kSoundKinds[0])};
}

JsonMovie DescribeMovie(const std::filesystem::path& file) {
    // Both sources keep their default, the bucket.
    return {.movie_name = file.filename(),
            .movie_id = file.stem(),
            .movie_lastWriteTime = WriteTimeOf(file),
            .movie_path = file.filename()};
}

void GetDownloadTarget(std::vector<std::string>& downloadList, std::string_view localLastWrite,
                       std::string_view downloadLastWrite, std::string downloadName) {
    // Equal times add nothing. An empty local time, or kNeverWritten, sorts before any time that
    // begins with a digit, so such a file is fetched.
    if (localLastWrite < downloadLastWrite) downloadList.push_back(std::move(downloadName));
}

// The list comes by value, so the caller's own stays whole unless it is moved in.
JsonResource CheckResource(JsonResource resource, const std::filesystem::path& scenarioFolder) {
    resource.ForEachKind([&]<class Entry>(std::vector<Entry>& entries) {
        std::erase_if(entries, [&](const Entry& entry) {
            // A name that SafePath refuses counts as a missing file, and its entry goes too.
            const auto file = SafePath(scenarioFolder / Entry::kFolder, entry.FileName());
            return !file || !FileExists(*file);
        });
    });
    return resource;
}

}  // namespace orvale

/*
 * Works out where a movie can be found: as a stream, an MP4 file, a panorama, a packaged playlist
 * or a downloaded file. Current collects the scenario, quality and server roots into one value,
 * and the address methods combine that value with a record. A value therefore keeps the settings
 * of the moment it was made, and is best fetched anew for each movie. A LAN root takes precedence
 * over the server named in the record for stream and panorama addresses.
 */
#include "media/movie_locations.h"

#include "content/cloud/url_branch.h"
#include "content/records/scenario_layout.h"
#include "content/resources/resource_manager.h"
#include "content/storage/scenario_folder.h"
#include "engine/settings/settings.h"
#include "media/neighbours.h"
#include "platform/device/asset_folder.h"
#include "platform/http/url.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

std::string_view Suffix(const MovieLocations& locations) {
    return locations.lowQuality ? "_low" : "";
}

// The path's folder and extension are dropped: "x/a.mp4" gives "a".
std::string NameOf(const Data::Video& record) {
    return std::filesystem::path(record.path).stem().string();
}

// Folder "m", name "a" and suffix "_low" give "m/a_low/a_low.m3u8". Only the name is encoded here,
// so `folder` must already be fit for a URL.
std::string Playlist(std::string_view folder, std::string_view name, std::string_view suffix) {
    return fmt::format("{0}/{1}{2}/{1}{2}.m3u8", folder, EncodeUrlPath(name), suffix);
}

// Nothing is put between the scenario root, the category path and the id, so any slash there must
// come from the values themselves.
std::string BucketFolder(const MovieLocations& locations, std::string_view kind) {
    return fmt::format("{}/{}{}/{}", locations.bucketRoot, ScenarioLayout::kScenarioRoot,
                       EncodeUrlPath(locations.categoryPath + locations.scenarioId), kind);
}

// Uses the scenario id alone, without the category path of the bucket.
std::string LanFolder(const MovieLocations& locations, std::string_view kind) {
    return fmt::format("{}/{}", EncodeUrlPath(locations.scenarioId), kind);
}

// The suffix goes on the file's name and on its folder, where it has one: ".../a/a.m3u8" gives ".../a_low/a_low.m3u8".
std::string VariantOf(const std::string& url, std::string_view suffix) {
    // A query or fragment stays behind the suffix: "a/a.m3u8?x=1" gives "a_low/a_low.m3u8?x=1".
    // Without either, `end` is the length of the text.
    const std::size_t end = std::min(url.find_first_of("?#"), url.size());
    const std::size_t slash = url.rfind('/', end);
    if (slash == url.npos) return url;
    const std::size_t dot = url.rfind('.', end);
    const std::size_t host = url.find("//");
    // False when the last slash is the one that ends the host, which must not get the suffix:
    // "//h/a.m3u8" gives "//h/a_low.m3u8".
    const bool inFolder = host == url.npos || url.find('/', host + 2) < slash;

    std::string variant = url;
    // A dot before the last slash is no extension: "v1.2/movie" gives "v1.2_low/movie_low". The
    // name is changed before the folder, since inserting at `slash` first would shift the later
    // position.
    variant.insert(dot != url.npos && dot > slash ? dot : end, suffix);
    if (inFolder) variant.insert(slash, suffix);
    return variant;
}

}  // namespace

// Also false while no scenario is loaded, so a true result means that the scenario can be
// dereferenced.
bool PlaysDownloadedMovies() {
    const auto& scenario = ResourceManager::Get().scenario;
    return scenario && scenario->isDownloadMovie;
}

MovieLocations MovieLocations::Current() {
    const ResourceManager& resources = ResourceManager::Get();
    const Constants::QualityMode mode = Settings::Get().PlayMode;
    // The Download mode counts as low quality, just as Low does.
    MovieLocations locations{
        .scenarioId = resources.ScenarioId(),
        .categoryPath = ScenarioCategory::CategoryPath(resources.scenario.value_or(JsonScenario{})),
        .lowQuality = mode == Constants::QualityMode::Low || mode == Constants::QualityMode::Download,
        .bucketRoot = URLBranch::GetDirectS3BucketURL(),
        .serviceRoot = URLBranch::GetDirectQuillmarURL(),
    };
    if (neighbours::UsesLanTransport()) locations.lanRoot = resources.p2pUrl;
    if (PlaysDownloadedMovies()) {
        // Without a folder downloadFolder stays empty, and DownloadedFile then finds nothing.
        if (const auto folder = ScenarioFolder(*resources.scenario)) locations.downloadFolder = *folder;
    }
    return locations;
}

std::string MovieLocations::StreamAddress(const Data::Video& record) const {
    const std::string name = NameOf(record);
    // Over the LAN no suffix is added, so lowQuality has no effect here.
    if (lanRoot) return Playlist(*lanRoot + "/" + LanFolder(*this, ScenarioLayout::kMovies), name, "");
    switch (record.url_2d) {
        case DownloadURL::S3_Bucket: return Playlist(BucketFolder(*this, ScenarioLayout::kMovies), name, Suffix(*this));
        case DownloadURL::Quillmar_orvale: return Playlist(serviceRoot + "/movie", name, Suffix(*this));
        case DownloadURL::Other: return VariantOf(record.path2D, Suffix(*this));
    }
    // Reached only by a url_2d outside the three cases.
    return record.path;
}

std::filesystem::path MovieLocations::PackagedPlaylist(const Data::Video& record) {
    const std::string name = NameOf(record);
    // A name that SafePath rejects gives an empty path.
    return SafePath(AssetFolder(), fmt::format("{0}/{0}.m3u8", name), PathForm::Relative).ValueOr({});
}

std::string MovieLocations::Mp4Address(const Data::Video& record) const {
    // A path2D that contains "http" is taken as it is, without a quality suffix. Otherwise the
    // stream's address is changed, from "a_low/a_low.m3u8" to "a_low/a_low.mp4".
    return ReplaceAll(Contains(record.path2D, "http") ? record.path2D : StreamAddress(record), ".m3u8", ".mp4");
}

std::string MovieLocations::PanoramaAddress(const std::string& videoId, const Data::Video& record) const {
    const std::string_view suffix = Suffix(*this);
    // The folder is relative, without lanRoot in front. This case comes before the test of the
    // record, so it needs none.
    if (lanRoot) return Playlist(LanFolder(*this, ScenarioLayout::kPanoramas), videoId, suffix);
    if (record.videoId.empty()) return {};
    switch (record.url_pano) {
        case DownloadURL::S3_Bucket: return Playlist(BucketFolder(*this, ScenarioLayout::kPanoramas), videoId, suffix);
        case DownloadURL::Quillmar_orvale: return Playlist(serviceRoot + "/pano", videoId, suffix);
        // A panorama's own address is in `path`, where StreamAddress takes path2D.
        case DownloadURL::Other: return VariantOf(record.path, suffix);
    }
    return {};
}

std::optional<std::filesystem::path> MovieLocations::DownloadedFile(const Data::Video& record) const {
    if (!downloadFolder) return std::nullopt;
    const auto file = SafePath(*downloadFolder / ScenarioLayout::kMovies, NameOf(record) + ".mp4");
    // Testing for the file lets the caller fall back on the stream when the movie has not been
    // downloaded.
    if (!file || !FileExists(*file)) return std::nullopt;
    return *file;
}

}  // namespace orvale

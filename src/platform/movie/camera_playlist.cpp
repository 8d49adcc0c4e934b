/*
 * Finds the cameras in an HLS playlist and makes a source for each. Parse sorts a master
 * playlist's lines into variants and renditions, both kept as Entry, a map of attributes.
 * ReadCameras drops the variants that are only sound, then takes as cameras the first one's VIDEO
 * renditions or, without any, the variants themselves. CameraSource resolves a camera's addresses
 * and, when its sound is separate, writes a small master playlist that joins the two.
 */
#include "platform/movie/camera_playlist.h"

#include <algorithm>
#include <map>

#include "platform/http/url.h"
#include "platform/movie/playlist_addresses.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

// The attributes of a variant or a rendition; a variant's address is under "URI" too.
class Entry {
public:
    explicit Entry(std::string_view list) {
        for (std::size_t equals; (equals = list.find('=')) != list.npos;) {
            const std::string name(Trim(list.substr(0, equals)));
            list.remove_prefix(equals + 1);
            const bool quoted = list.starts_with('"');
            if (quoted) list.remove_prefix(1);
            // Commas inside quotes belong to the value. In CODECS="avc1,mp4a",AUDIO="a" the value
            // is the nine characters avc1,mp4a, so the search for the next comma starts at the
            // closing quote and leaves AUDIO="a" for the next round.
            const std::string_view value = list.substr(0, list.find(quoted ? '"' : ','));
            attributes[name] = value;
            const std::size_t comma = list.find(',', value.size());
            list.remove_prefix(comma == list.npos ? list.size() : comma + 1);
        }
    }

    // An absent attribute reads like an empty one. The view points into this entry.
    std::string_view operator[](const std::string& name) const {
        const auto found = attributes.find(name);
        return found == attributes.end() ? std::string_view() : found->second;
    }
    void SetUri(std::string_view uri) { attributes["URI"] = uri; }

private:
    std::map<std::string, std::string> attributes;
};

struct MasterPlaylist {
    std::vector<Entry> variants;
    std::vector<Entry> renditions;

    // The type is both the TYPE of the renditions and the variant's attribute that names their
    // group.
    std::vector<Entry> GroupOf(const Entry& variant, const std::string& type) const {
        std::vector<Entry> group;
        std::ranges::copy_if(renditions, std::back_inserter(group), [&](const Entry& rendition) {
            return rendition["TYPE"] == type && rendition["GROUP-ID"] == variant[type];
        });
        return group;
    }

    // Empty when the sound is in the variant's own segments.
    std::string SoundOf(const Entry& variant) const {
        const std::vector<Entry> group = GroupOf(variant, "AUDIO");
        if (group.empty()) return {};
        const auto chosen = std::ranges::find_if(group, [](const Entry& entry) { return entry["DEFAULT"] == "YES"; });
        // Copied, because the entries of the group end with this function.
        return std::string((chosen == group.end() ? group.front() : *chosen)["URI"]);
    }
};

MasterPlaylist Parse(std::string_view playlist) {
    constexpr std::string_view kVariantTag = "#EXT-X-STREAM-INF:";
    constexpr std::string_view kRenditionTag = "#EXT-X-MEDIA:";
    MasterPlaylist master;
    for (const std::string& untrimmed : Split(playlist, "\n")) {
        const std::string_view line = Trim(untrimmed);
        if (line.starts_with(kVariantTag)) {
            master.variants.emplace_back(line.substr(kVariantTag.size()));
        } else if (line.starts_with(kRenditionTag)) {
            master.renditions.emplace_back(line.substr(kRenditionTag.size()));
        } else if (!line.empty() && !line.starts_with('#') && !master.variants.empty()) {
            // An address belongs to the variant tag before it. In a media playlist no such tag
            // occurs, so its segments are skipped and the variants stay empty.
            master.variants.back().SetUri(line);
        }
    }
    return master;
}

bool IsSoundOnly(const Entry& variant) {
    // "mp4a.40.2" is only sound, "avc1.4d401f,mp4a.40.2" is not, and a variant without CODECS
    // counts as having pictures.
    return variant["CODECS"].starts_with("mp4a") && !Contains(variant["CODECS"], ",");
}

Result<MovieSource> CameraSource(const std::string& base, const MasterPlaylist& master, const Entry& variant,
                                 const Entry& camera) {
    // A rendition without an address is the one in its variant's own segments.
    const auto pictureUrl = ResolveAddress(base, camera["URI"].empty() ? variant["URI"] : camera["URI"]);
    if (!pictureUrl) return pictureUrl.Failure();
    const std::string sound = master.SoundOf(variant);
    if (sound.empty()) return MovieSource::Stream(*pictureUrl);

    const auto soundUrl = ResolveAddress(base, sound);
    if (!soundUrl) return soundUrl.Failure();
    const std::string codecs = variant["CODECS"].empty() ? "" : fmt::format(",CODECS=\"{}\"", variant["CODECS"]);
    // BANDWIDTH is required in the tag, but with a single variant its value decides nothing.
    return MovieSource::Playlist(
        fmt::format("#EXTM3U\n"
                    "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"sound\",NAME=\"sound\",DEFAULT=YES,URI=\"{}\"\n"
                    "#EXT-X-STREAM-INF:BANDWIDTH=1,AUDIO=\"sound\"{}\n{}\n",
                    *soundUrl, codecs, *pictureUrl));
}

}  // namespace

Result<std::vector<MovieSource>> ReadCameras(std::string_view playlist, std::string_view url) {
    if (!WithoutByteOrderMark(playlist).starts_with("#EXTM3U")) return Fail("the stream is no HLS playlist");
    const auto base = TransportUrl(url);
    if (!base) return base.Failure();
    MasterPlaylist master = Parse(playlist);
    std::erase_if(master.variants, IsSoundOnly);
    if (master.variants.empty()) return std::vector{MovieSource::Stream(url)};

    const Entry& first = master.variants.front();
    const std::vector<Entry> angles = master.GroupOf(first, "VIDEO");
    std::vector<MovieSource> cameras;
    for (const Entry& camera : angles.empty() ? master.variants : angles) {
        // An angle takes its sound and codecs from the first variant; a variant that is itself the
        // camera brings its own.
        auto source = CameraSource(*base, master, angles.empty() ? camera : first, camera);
        if (!source) return source.Failure();
        cameras.push_back(*std::move(source));
    }
    return cameras;
}

}  // namespace orvale

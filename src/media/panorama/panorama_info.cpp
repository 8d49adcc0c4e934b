/*
 * Turns what the plug-in reports about an opened stream into the plain numbers that the player
 * reads and logs.
 */
#include "media/panorama/panorama_info.h"

#include "runtime/core/numbers.h"

namespace orvale::inline Pqlrm::inline PanoramaSample {

// The braces around the two resolution values matter: a width of 4096 makes a list with the single
// element 4096, where parentheses would make 4096 zeros. The panorama and view sizes both repeat
// the movie's size.
PanoramaInfo::PanoramaInfo(const PanoramaPlugin::Content& content)
    : resoWidth{content.movie.width},
      resoHeight{content.movie.height},
      parallaxMode(static_cast<int>(content.movie.stereo)),
      contentLength(TruncateToInt(static_cast<double>(content.movie.length.count()))),
      panoWidth(content.movie.width),
      panoHeight(content.movie.height),
      viewWidth(content.movie.width),
      viewHeight(content.movie.height),
      cameraNum(content.cameras) {}

std::string PanoramaInfo::ToString() const {
    std::string text = fmt::format("PanoramaPlayerHost   resoNum:{}\n", resoNum);
    // The lists are indexed up to `resoNum`, so it must not exceed their length; the constructor
    // leaves it at 1 and fills one element in each.
    for (int i = 0; i < resoNum; ++i) {
        text += fmt::format("     resoWidth[{0}]:{1}\n     resoHeight[{0}]:{2}\n", i, resoWidth[i], resoHeight[i]);
    }
    const std::pair<std::string_view, int> fields[] = {
        {"contentFormat", contentFormat}, {"parallaxMode", parallaxMode},   {"videoCodec", videoCodec},
        {"audioCodec", audioCodec},       {"contentLength", contentLength}, {"panoWidth", panoWidth},
        {"panoHeight", panoHeight},       {"viewWidth", viewWidth},         {"viewHeight", viewHeight},
        {"cameraNum", cameraNum},         {"audioFormat", audioFormat},     {"audioChannel", audioChannel},
    };
    for (const auto& [name, value] : fields) text += fmt::format("   {}:{}\n", name, value);
    return text;
}

}  // namespace orvale::inline Pqlrm::inline PanoramaSample

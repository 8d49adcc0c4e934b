#pragma once

#include <string>
#include <vector>

#include "platform/movie/panorama_plugin.h"

namespace orvale::inline Pqlrm::inline PanoramaSample {

// The description of a panorama stream. Formats and codecs are the plug-in's own affair, and read 0.
struct PanoramaInfo {
    explicit PanoramaInfo(const PanoramaPlugin::Content& content);

    std::string ToString() const;

    int resoNum = 1;
    std::vector<int> resoWidth;
    std::vector<int> resoHeight;
    int contentFormat = 0;
    // The number of a StereoLayout.
    int parallaxMode = 0;
    int videoCodec = 0;
    int audioCodec = 0;
    // In milliseconds.
    int contentLength = 0;
    int panoWidth = 0;
    int panoHeight = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    int cameraNum = 0;
    int audioFormat = 0;
    int audioChannel = 0;
};

}  // namespace orvale::inline Pqlrm::inline PanoramaSample

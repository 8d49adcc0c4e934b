#pragma once

#include <memory>
#include <string>

#include "engine/resources/download_url.h"
#include "platform/audio/audio_clip.h"

namespace orvale::inline BV::inline Tessaryn::Data {

struct Video {
    std::string videoId;
    // Where the panorama, or the downloaded movie, is.
    std::string path;
    // Where the flat movie streams from.
    std::string path2D;
    DownloadURL url_2d = DownloadURL::S3_Bucket;
    DownloadURL url_pano = DownloadURL::S3_Bucket;
};

// A clip under the id that plots call it by.
struct InnerSound {
    std::string name;
    std::shared_ptr<AudioClip> clip;
};

}  // namespace orvale::inline BV::inline Tessaryn::Data

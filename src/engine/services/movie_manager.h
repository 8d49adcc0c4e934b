#pragma once

#include <map>
#include <string>

#include "engine/resources/inner_resource_manager.h"

namespace orvale::inline BV::inline Tessaryn {

class MovieManager : public Component {
public:
    // The scenario's movies by their ids as written.
    std::map<std::string, Data::Video> InnerData() const {
        std::map<std::string, Data::Video> table;
        for (const Data::Video& video : InnerResourceManager::Instance().videos) table[video.videoId] = video;
        return table;
    }
};

}  // namespace orvale::inline BV::inline Tessaryn

#pragma once

#include <string>

#include "content/cloud/endpoints.h"
#include "tools/cloud/site.h"

namespace orvale::cloud {

// Where a stand-in listens, and the URLs that follow from that.
struct Location {
    std::string host = "127.0.0.1";
    // 0 takes a free one.
    int port = 0;

    // "http://host:port"
    std::string Address() const;
    std::string ProbeUrl() const;
    CloudEndpoints Endpoints(const Site& site) const;
};

}  // namespace orvale::cloud

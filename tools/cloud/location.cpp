#include "tools/cloud/location.h"

#include "tools/cloud/gateway/gateway.h"
#include "tools/cloud/server/routes.h"

namespace orvale::cloud {

std::string Location::Address() const {
    return host.find(':') == std::string::npos ? fmt::format("http://{}:{}", host, port)
                                               : fmt::format("http://[{}]:{}", host, port);
}

std::string Location::ProbeUrl() const {
    return fmt::format("{}{}{}", Address(), kCloudPrefix, kProbeRoute);
}

CloudEndpoints Location::Endpoints(const Site& site) const {
    CloudEndpoints endpoints{.bucket = site.bucket};
    for (const std::string_view entry : kEndpointEntries) {
        if (Serves(entry)) endpoints.urls.emplace(entry, fmt::format("{}{}{}", Address(), kCloudPrefix, entry));
    }
    return endpoints;
}

}  // namespace orvale::cloud

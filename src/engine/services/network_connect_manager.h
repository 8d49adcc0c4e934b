#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/scene/component.h"

namespace orvale::inline BV::inline Tessaryn {

// Builds addresses on the trainer's machine, while the LAN transport is connected to it.
class NetworkConnectManager : public Component {
public:
    bool IsConnected() const;
    // Empty while not connected.
    std::string GetServerAddress() const;
    // The parts as a path under the server's address. A part that begins with "/" discards all before it.
    std::string CreateAddress(const std::vector<std::string>& values) const;

    // "::ffff:10.0.0.2" gives "http://10.0.0.2"; an address in any other form stays as it is.
    static std::string HttpAddressOf(std::string_view hostAddress);
};

}  // namespace orvale::inline BV::inline Tessaryn

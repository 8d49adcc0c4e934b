/*
 * Turns the LAN host address into an HTTP address and appends path parts to it.
 */
#include "engine/services/network_connect_manager.h"

#include <filesystem>

#include "engine/neighbours.h"
#include "runtime/core/strings.h"

namespace orvale::inline BV::inline Tessaryn {

bool NetworkConnectManager::IsConnected() const {
    return neighbours::LanHostAddress().has_value();
}

std::string NetworkConnectManager::GetServerAddress() const {
    // Without a host the empty text passes through unchanged, and CreateAddress then returns just
    // the joined parts.
    return HttpAddressOf(neighbours::LanHostAddress().value_or(""));
}

std::string NetworkConnectManager::CreateAddress(const std::vector<std::string>& values) const {
    std::filesystem::path address = GetServerAddress();
    for (const std::string& part : values) {
        // Appending an empty part to a path would add a trailing separator, so such parts are
        // skipped.
        if (!part.empty()) address /= part;
    }
    return address.string();
}

std::string NetworkConnectManager::HttpAddressOf(std::string_view hostAddress) {
    return ReplaceAll(hostAddress, "::ffff:", "http://");
}

}  // namespace orvale::inline BV::inline Tessaryn

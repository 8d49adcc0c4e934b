#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdint>
#include <string>

namespace orvale {

// An IPv4 address of this machine's, in dotted form, with a port; the strangers of the tests bind to 127.0.0.x.
inline sockaddr_in LoopbackAddress(const std::string& dotted, std::uint16_t port) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}};
    inet_pton(AF_INET, dotted.c_str(), &address.sin_addr);
    return address;
}

}  // namespace orvale

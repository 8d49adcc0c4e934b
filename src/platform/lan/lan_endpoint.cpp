/*
 * Frames messages for both ends of a LAN connection as a little-endian type of two bytes followed
 * by the body. Pack builds such a packet once, in shared ownership, so that one buffer can serve
 * many connections, and Dispatch takes it apart and gives the type's handler its own copy of the
 * body. Links that are given up wait in a list until they report that they are closed or
 * FinishRetired destroys them.
 */
#include "platform/lan/lan_endpoint.h"

#include <boost/endian/conversion.hpp>

#include "platform/lan/lan_link.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

constexpr std::uint16_t kFirstFreeType = 32;
constexpr std::size_t kTypeSize = 2;

}  // namespace

LanEndpoint::LanEndpoint(MainQueue queue) : queue(std::move(queue)) {}

LanEndpoint::~LanEndpoint() = default;

void LanEndpoint::Retire(std::unique_ptr<LanLink> link) {
    if (!link) return;
    retired.emplace_back(std::move(link))->Close();
    // A link whose Close() completes at once is destroyed in this same call; others stay for a
    // later one.
    std::erase_if(retired, [](const auto& old) { return old->IsClosed(); });
}

void LanEndpoint::FinishRetired() {
    retired.clear();
}

bool LanEndpoint::RegisterHandler(std::uint16_t type, Handler handler) {
    if (type < kFirstFreeType) return false;
    handlers[type] = std::move(handler);
    return true;
}

void LanEndpoint::UnregisterHandler(std::uint16_t type) {
    handlers.erase(type);
}

std::shared_ptr<const Bytes> LanEndpoint::Pack(std::uint16_t type, const PayloadWriter& payload, int channel) {
    const Bytes& body = payload.Data();
    // The type's two bytes count towards the limit of 131072, so a body holds 131070 at most.
    if (!payload.Ok() || kTypeSize + body.size() > kMaxLanPacketSize || channel < 0 || channel >= kLanChannels) {
        Log::Error("A LAN message of type {} and {} bytes cannot be sent on channel {}", type, body.size(), channel);
        return nullptr;
    }
    auto packet = std::make_shared<Bytes>(kTypeSize);
    boost::endian::store_little_u16(packet->data(), type);
    packet->insert(packet->end(), body.begin(), body.end());
    return packet;
}

void LanEndpoint::Dispatch(const LanConnection& from, ByteView packet) const {
    if (packet.size() < kTypeSize) return;
    const std::uint16_t type = boost::endian::load_little_u16(packet.data());
    const auto found = handlers.find(type);
    if (found == handlers.end()) return;
    // A copy, since a handler may unregister itself.
    const Handler handler = found->second;
    handler({type, from, Bytes(packet.begin() + kTypeSize, packet.end())});
}

}  // namespace orvale

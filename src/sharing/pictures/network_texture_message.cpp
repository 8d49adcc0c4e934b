#include "sharing/pictures/network_texture_message.h"

#include <fmt/format.h>

namespace orvale::inline Brookvane::inline Network {
namespace {

constexpr char kIdKey[] = "messageId";
constexpr char kIndexKey[] = "messageIndex";
constexpr char kCountKey[] = "messageCount";
constexpr char kBytesKey[] = "bytes";

}  // namespace

MessageContentMap NetworkTextureMessage::Serialize() const {
    MessageContentMap map{{kIdKey, messageId}, {kIndexKey, messageIndex}, {kCountKey, messageCount}};
    map.SetBytes(kBytesKey, bytes);
    return map;
}

std::optional<NetworkTextureMessage> NetworkTextureMessage::Deserialize(const MessageContentMap& map) {
    const std::optional<std::string> id = map.GetText(kIdKey);
    const std::optional<std::int32_t> index = map.GetInt(kIndexKey);
    const std::optional<std::int32_t> count = map.GetInt(kCountKey);
    const Bytes* piece = map.GetBytes(kBytesKey);
    if (!id || !index || !count || !piece) return std::nullopt;
    return NetworkTextureMessage{*id, *index, *count, *piece};
}

void NetworkTextureMessage::Write(PayloadWriter& writer) const {
    writer.WriteString(messageId);
    writer.WritePacked(static_cast<std::uint32_t>(messageIndex));
    writer.WritePacked(static_cast<std::uint32_t>(messageCount));
    writer.WriteBytes(bytes);
}

NetworkTextureMessage NetworkTextureMessage::Read(PayloadReader& reader) {
    return {.messageId = reader.ReadString(),
            .messageIndex = static_cast<std::int32_t>(reader.ReadPacked()),
            .messageCount = static_cast<std::int32_t>(reader.ReadPacked()),
            .bytes = reader.ReadBytes()};
}

std::string NetworkTextureMessage::ToText() const {
    return fmt::format("{},{},{}", messageId, messageIndex, messageCount);
}

}  // namespace orvale::inline Brookvane::inline Network

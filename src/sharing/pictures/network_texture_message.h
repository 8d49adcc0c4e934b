#pragma once

#include "classroom/messages/payloads.h"

namespace orvale::inline Brookvane::inline Network {

// One chunk of a picture.
struct NetworkTextureMessage {
    MessageContentMap Serialize() const;
    static std::optional<NetworkTextureMessage> Deserialize(const MessageContentMap& map);
    void Write(PayloadWriter& writer) const;
    static NetworkTextureMessage Read(PayloadReader& reader);
    // Without the bytes, so no text is a chunk.
    std::string ToText() const;
    static std::optional<NetworkTextureMessage> FromText(std::string_view) { return std::nullopt; }

    bool operator==(const NetworkTextureMessage&) const = default;

    // The same for all chunks of a picture.
    std::string messageId;
    std::int32_t messageIndex = 0;
    std::int32_t messageCount = 0;
    Bytes bytes;
};

}  // namespace orvale::inline Brookvane::inline Network

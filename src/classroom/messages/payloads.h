#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/lan/payload.h"
#include "platform/rooms/room_table.h"

namespace orvale::inline Brookvane::inline Network {

// The content of a room-service event.
using MessageContentMap = RoomTable;

// What a message carries, in its three forms: a map for the room service, bytes for the LAN transport, and a text for
// people and scripts. Deserialize and FromText give none for what they cannot read; Read leaves that to its reader.
template <class T>
concept Payload = requires(const T payload, MessageContentMap map, PayloadWriter writer, PayloadReader reader) {
    { payload.Serialize() } -> std::same_as<MessageContentMap>;
    { T::Deserialize(map) } -> std::same_as<std::optional<T>>;
    payload.Write(writer);
    { T::Read(reader) } -> std::same_as<T>;
    { payload.ToText() } -> std::same_as<std::string>;
    { T::FromText(std::string_view()) } -> std::same_as<std::optional<T>>;
};

struct StringPayload {
    StringPayload() = default;
    StringPayload(std::string text) : value(std::move(text)) {}
    StringPayload(const char* text) : value(text) {}

    MessageContentMap Serialize() const;
    static std::optional<StringPayload> Deserialize(const MessageContentMap& map);
    void Write(PayloadWriter& writer) const { writer.WriteString(ToText()); }
    static StringPayload Read(PayloadReader& reader) { return reader.ReadString(); }
    std::string ToText() const { return value.value_or(""); }
    static std::optional<StringPayload> FromText(std::string_view text) { return std::string(text); }

    // Over the LAN transport an absent text arrives as an empty one.
    std::optional<std::string> value;
};

struct IntegerPayload {
    MessageContentMap Serialize() const;
    static std::optional<IntegerPayload> Deserialize(const MessageContentMap& map);
    void Write(PayloadWriter& writer) const { writer.WritePacked(static_cast<std::uint32_t>(value)); }
    static IntegerPayload Read(PayloadReader& reader) { return {static_cast<std::int32_t>(reader.ReadPacked())}; }
    std::string ToText() const { return std::to_string(value); }
    static std::optional<IntegerPayload> FromText(std::string_view text);

    std::int32_t value = 0;
};

struct EmptyPayload {
    MessageContentMap Serialize() const { return {}; }
    static std::optional<EmptyPayload> Deserialize(const MessageContentMap&) { return EmptyPayload(); }
    void Write(PayloadWriter&) const {}
    static EmptyPayload Read(PayloadReader&) { return {}; }
    std::string ToText() const { return {}; }
    static std::optional<EmptyPayload> FromText(std::string_view) { return EmptyPayload(); }
};

namespace NetworkUtility {

inline constexpr char VALUE_KEY[] = "value";

// A missing value gives the empty payload; one of the wrong type gives none.
std::optional<StringPayload> ExtractString(const MessageContentMap& map);
std::optional<IntegerPayload> ExtractInteger(const MessageContentMap& map);

}  // namespace NetworkUtility

}  // namespace orvale::inline Brookvane::inline Network

#include "classroom/messages/payloads.h"

#include "runtime/core/numbers.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

using NetworkUtility::VALUE_KEY;

template <class T, class Value>
std::optional<T> Extract(const MessageContentMap& map, std::optional<Value> value) {
    if (value) return T{std::move(*value)};
    return map.HasValue(VALUE_KEY) ? std::nullopt : std::optional(T());
}

}  // namespace

std::optional<StringPayload> NetworkUtility::ExtractString(const MessageContentMap& map) {
    return Extract<StringPayload>(map, map.GetText(VALUE_KEY));
}

std::optional<IntegerPayload> NetworkUtility::ExtractInteger(const MessageContentMap& map) {
    return Extract<IntegerPayload>(map, map.GetInt(VALUE_KEY));
}

MessageContentMap StringPayload::Serialize() const {
    return {{VALUE_KEY, value ? RoomValue(*value) : RoomValue()}};
}

std::optional<StringPayload> StringPayload::Deserialize(const MessageContentMap& map) {
    return NetworkUtility::ExtractString(map);
}

MessageContentMap IntegerPayload::Serialize() const {
    return {{VALUE_KEY, value}};
}

std::optional<IntegerPayload> IntegerPayload::Deserialize(const MessageContentMap& map) {
    return NetworkUtility::ExtractInteger(map);
}

std::optional<IntegerPayload> IntegerPayload::FromText(std::string_view text) {
    const std::optional<int> number = ParseInt(text);
    return number ? std::optional(IntegerPayload{*number}) : std::nullopt;
}

}  // namespace orvale::inline Brookvane::inline Network

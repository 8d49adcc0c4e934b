/*
 * Keeps a JSON map behind typed look-ups that answer with nothing instead of throwing when a key
 * is absent or holds another type. Writes go through Set, which stores a none as a value, or
 * through Merge, which takes it as a removal. Find and GetBytes point into the table, so their
 * results must not be used after it changes.
 */
#include "platform/rooms/room_table.h"

namespace orvale {

RoomTable::RoomTable(std::initializer_list<std::pair<std::string, RoomValue>> initial) {
    for (const auto& [key, value] : initial) Set(key, value);
}

RoomTable RoomTable::From(RoomValue map) {
    RoomTable table;
    // The iterators need `entries` to be a map, so anything else is dropped here.
    if (map.is_object()) table.entries = std::move(map);
    return table;
}

void RoomTable::Set(const std::string& key, RoomValue value) {
    entries[key] = std::move(value);
}

void RoomTable::SetBytes(const std::string& key, Bytes bytes) {
    Set(key, RoomValue::binary(std::move(bytes)));
}

// Merging {b: none, c: 3} into {a: 1, b: 2} gives {a: 1, c: 3}. A nested map is replaced whole,
// not merged.
void RoomTable::Merge(const RoomTable& changes) {
    // A copy, since a table may be merged into itself.
    for (const auto& [key, value] : RoomTable(changes)) {
        if (value.is_null()) {
            entries.erase(key);
        } else {
            Set(key, value);
        }
    }
}

const RoomValue* RoomTable::Find(const std::string& key) const {
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : &*found;
}

bool RoomTable::HasValue(const std::string& key) const {
    const RoomValue* value = Find(key);
    return value && !value->is_null();
}

std::optional<bool> RoomTable::GetBool(const std::string& key) const {
    const RoomValue* value = Find(key);
    if (!value || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<std::int32_t> RoomTable::GetInt(const std::string& key) const {
    const RoomValue* value = Find(key);
    if (!value || !value->is_number_integer()) return std::nullopt;
    // Unsigned values are tested as such, since 2^64 - 1 read as signed would be -1 and seem to
    // fit. 3000000000 is refused, not cut down.
    const bool fits = value->is_number_unsigned() ? std::in_range<std::int32_t>(value->get<std::uint64_t>())
                                                  : std::in_range<std::int32_t>(value->get<std::int64_t>());
    if (!fits) return std::nullopt;
    return value->get<std::int32_t>();
}

std::optional<std::string> RoomTable::GetText(const std::string& key) const {
    const RoomValue* value = Find(key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

const Bytes* RoomTable::GetBytes(const std::string& key) const {
    const RoomValue* value = Find(key);
    return value && value->is_binary() ? &value->get_binary() : nullptr;
}

std::string RoomTable::Describe(const std::string& key) const {
    if (!HasValue(key)) return {};
    // The argument of value_or is evaluated even for a text, so Find must not return null here;
    // the check above sees to that.
    return GetText(key).value_or(DumpJson(*Find(key)));
}

}  // namespace orvale

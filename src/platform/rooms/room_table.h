#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "runtime/core/bytes.h"
#include "runtime/core/json_record.h"

namespace orvale {

// None (`nullptr`), a bool, a number, a text, bytes (`RoomValue::binary`), or a list or map of those.
using RoomValue = Json;

// Values by text key, in insertion order: the properties of a room or a player, or the content of an event.
class RoomTable {
public:
    RoomTable() = default;
    RoomTable(std::initializer_list<std::pair<std::string, RoomValue>> initial);
    // Empty unless the value is a map.
    static RoomTable From(RoomValue map);

    void Set(const std::string& key, RoomValue value);
    void SetBytes(const std::string& key, Bytes bytes);
    // Takes over every entry of `changes`; one whose value is none removes its key.
    void Merge(const RoomTable& changes);

    // Null when the key is absent.
    const RoomValue* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    // The key is present and its value is not none.
    bool HasValue(const std::string& key) const;

    // Empty when the key is absent or holds another type.
    std::optional<bool> GetBool(const std::string& key) const;
    std::optional<std::int32_t> GetInt(const std::string& key) const;
    std::optional<std::string> GetText(const std::string& key) const;
    const Bytes* GetBytes(const std::string& key) const;

    // The value for a log: a text as it is, none or an absent key as "", anything else as JSON.
    std::string Describe(const std::string& key) const;

    const RoomValue& AsValue() const { return entries; }
    bool empty() const { return entries.empty(); }
    auto begin() const { return entries.get_ref<const RoomValue::object_t&>().begin(); }
    auto end() const { return entries.get_ref<const RoomValue::object_t&>().end(); }

    bool operator==(const RoomTable& other) const { return entries == other.entries; }

private:
    RoomValue entries = RoomValue::object();
};

}  // namespace orvale

/*
 * Converts frames, tables, players and rooms to bytes or tables and back. A frame is an operation
 * byte, the head's size in four little-endian bytes, the head as MessagePack, then a raw body.
 * DecodeFrame checks the announced size before DecodeTable parses the head through a bounded
 * builder, so limits apply while the value grows. Reading a player or a room out of a table puts
 * defaults in place of fields that are missing or of the wrong type.
 */
#include "platform/rooms/room_protocol.h"

#include <boost/endian/conversion.hpp>

namespace orvale {
namespace {

// The operation and the size of the head.
constexpr std::size_t kPrefixSize = 5;

// Builds a value while refusing what would overflow the stack, or make a map's linear look-ups slow.
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<RoomValue> {
public:
    BoundedBuilder(RoomValue& value, int maxDepth) : json_sax_dom_parser(value, false), depthLeft(maxDepth) {}

    // The parser calls these by the builder's static type, so they need not be virtual. The
    // outermost map counts too: with a depth of 12, the twelfth nested container leaves 0 and
    // passes, while a thirteenth gives -1 and stops the parse.
    bool start_object(std::size_t size) {
        return size <= kMaxTableEntries && --depthLeft >= 0 && json_sax_dom_parser::start_object(size);
    }
    bool start_array(std::size_t size) { return --depthLeft >= 0 && json_sax_dom_parser::start_array(size); }
    bool end_object() {
        ++depthLeft;
        return json_sax_dom_parser::end_object();
    }
    bool end_array() {
        ++depthLeft;
        return json_sax_dom_parser::end_array();
    }

private:
    int depthLeft;
};

}  // namespace

Bytes EncodeFrame(const RoomFrame& frame) {
    Bytes message(kPrefixSize);
    // This appends after the five reserved bytes, and the size is taken before the body joins: a
    // 20-byte head and a 7-byte body give 32 bytes, with 20 in the prefix.
    RoomValue::to_msgpack(frame.head.AsValue(), message);
    message[0] = static_cast<std::uint8_t>(frame.operation);
    boost::endian::store_little_u32(&message[1], message.size() - kPrefixSize);
    message.insert(message.end(), frame.body.begin(), frame.body.end());
    return message;
}

std::optional<RoomFrame> DecodeFrame(ByteView message, const FrameLimits& limits) {
    if (message.size() < kPrefixSize) return std::nullopt;
    const std::size_t headSize = boost::endian::load_little_u32(&message[1]);
    const ByteView rest = message.subspan(kPrefixSize);
    if (headSize > std::min(rest.size(), limits.headSize)) return std::nullopt;
    std::optional<RoomTable> head = DecodeTable(rest.first(headSize), limits.depth);
    if (!head) return std::nullopt;
    // Any byte converts to an operation, named or not, so callers must expect unknown ones.
    return RoomFrame{RoomOperation{message[0]}, std::move(*head), rest.subspan(headSize)};
}

Bytes EncodeTable(const RoomTable& table) {
    return RoomValue::to_msgpack(table.AsValue());
}

std::optional<RoomTable> DecodeTable(ByteView bytes, int maxDepth) {
    RoomValue value;
    BoundedBuilder builder(value, maxDepth);
    const bool parsed =
        RoomValue::sax_parse(bytes.data(), bytes.data() + bytes.size(), &builder, RoomValue::input_format_t::msgpack);
    // Bytes left over after the value fail the parse as well. A lone number or list is refused
    // here, where From would turn it into an empty table.
    if (!parsed || !value.is_object()) return std::nullopt;
    return RoomTable::From(std::move(value));
}

RoomTable TableAt(const RoomTable& table, const std::string& key) {
    const RoomValue* value = table.Find(key);
    return value ? RoomTable::From(*value) : RoomTable();
}

// Only the name varies in length and it comes last, so no separators are needed: a 32-byte
// challenge and the name "lab" give 22 + 32 + 1 + 3 = 58 bytes.
Bytes AdmissionMessage(ByteView challenge, RoomOperation operation, std::string_view name) {
    constexpr std::string_view kLabel = "orvale room admission\n";
    Bytes message(kLabel.begin(), kLabel.end());
    message.insert(message.end(), challenge.begin(), challenge.end());
    message.push_back(static_cast<std::uint8_t>(operation));
    message.insert(message.end(), name.begin(), name.end());
    return message;
}

RoomTable PlayerToTable(const RoomPlayer& player) {
    return {{"actor", player.actor}, {"nickname", player.nickname}, {"properties", player.properties.AsValue()}};
}

RoomPlayer PlayerFromTable(const RoomTable& table) {
    RoomPlayer player{table.GetInt("actor").value_or(kNoActor), table.GetText("nickname").value_or("")};
    // Merging, unlike assigning, leaves out entries whose value is none.
    player.properties.Merge(TableAt(table, "properties"));
    return player;
}

RoomTable RoomToTable(const ServiceRoom& room) {
    RoomValue players = RoomValue::array();
    for (const RoomPlayer& player : room.players) players.push_back(PlayerToTable(player).AsValue());
    return {{"name", room.name},
            {"maxPlayers", room.maxPlayers},
            {"properties", room.properties.AsValue()},
            {"players", std::move(players)},
            {"master", room.master}};
}

ServiceRoom RoomFromTable(const RoomTable& table) {
    ServiceRoom room{.name = table.GetText("name").value_or(""),
                     .maxPlayers = table.GetInt("maxPlayers").value_or(kMaxRoomPlayers),
                     .master = table.GetInt("master").value_or(kNoActor)};
    room.properties.Merge(TableAt(table, "properties"));
    if (const RoomValue* players = table.Find("players")) {
        // An entry that is not a map still adds a player, numbered kNoActor.
        for (const RoomValue& player : *players) room.players.push_back(PlayerFromTable(RoomTable::From(player)));
    }
    return room;
}

}  // namespace orvale

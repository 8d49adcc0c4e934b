/*
 * Bounds the size of a property table and decides which entries go when a write makes it too
 * large. Write records who changed which value, merges the changes, then drops entries one by one
 * until Fits accepts the table. The ledger holds only the authors, while the table belongs to the
 * caller and must be the same one on every call.
 */
#include "room_server/property_ledger.h"

#include <algorithm>

#include "platform/rooms/room.h"

namespace orvale {
namespace {

// At most 63 entries fit: each costs over 256 bytes, and 64 times 257 is already 16448.
constexpr std::size_t kMaxPropertiesCost = 16 * 1024;
// So that the one limit also bounds the number of entries.
constexpr std::size_t kEntryOverhead = 256;

std::size_t CostOf(const std::string& key, const RoomValue& value) {
    return kEntryOverhead + key.size() + RoomValue::to_msgpack(value).size();
}

}  // namespace

bool Fits(const RoomTable& properties) {
    std::size_t cost = 0;
    for (const auto& [key, value] : properties) cost += CostOf(key, value);
    return cost <= kMaxPropertiesCost;
}

RoomTable PropertyLedger::Write(RoomTable& properties, RoomTable changes, int writer) {
    for (const auto& [key, value] : changes) {
        const RoomValue* present = properties.Find(key);
        // An entry written back unchanged keeps its author, so sending a whole table does not make
        // the sender answer for what others put there.
        if (!present || *present != value) authors[key] = writer;
    }
    properties.Merge(changes);
    // Ends because each round removes an entry and an empty table costs nothing. Suppose actor 1
    // holds entries of 6000 and 4000 and actor 2 writes one of 7000: the total of 17000 is over
    // 16384, so the 6000 goes and 11000 stay.
    while (!Fits(properties)) {
        const std::string key = NextToGiveWay(properties);
        properties.Merge({{key, nullptr}});
        // Replaces the value if the writer has just set this key, and otherwise adds the removal,
        // so that receivers of the changes drop it too.
        changes.Set(key, nullptr);
    }
    // Covers keys that gave way as well as those the changes themselves removed.
    std::erase_if(authors, [&](const auto& entry) { return !properties.Contains(entry.first); });
    return changes;
}

// Needs a table with at least one entry, which one that does not fit has.
std::string PropertyLedger::NextToGiveWay(const RoomTable& properties) const {
    struct Share {
        std::size_t total = 0;
        std::pair<std::size_t, std::string> largest;
    };
    std::map<int, Share> shares;
    for (const auto& [key, value] : properties) {
        const std::size_t cost = CostOf(key, value);
        Share& share = shares[AuthorOf(key)];
        share.total += cost;
        share.largest = std::max(share.largest, std::pair(cost, key));
    }
    // Of authors with equal totals the one with the lowest actor number gives way; of that
    // author's entries of equal cost, the one whose key sorts last.
    return std::ranges::max_element(shares, {}, [](const auto& entry) { return entry.second.total; })
        ->second.largest.second;
}

// Entries that came with the room, and were not changed since, count together as the share of
// kNoActor.
int PropertyLedger::AuthorOf(const std::string& key) const {
    const auto author = authors.find(key);
    return author == authors.end() ? kNoActor : author->second;
}

}  // namespace orvale

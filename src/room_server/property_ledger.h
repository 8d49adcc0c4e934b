#pragma once

#include <map>
#include <string>

#include "platform/rooms/room_table.h"

namespace orvale {

// Whether a table is small enough that a full room still fits into one message, and that a member can add to it and
// write it back whole.
bool Fits(const RoomTable& properties);

// Keeps one property table within its limit by knowing who gave each entry its value. Members write whole tables, so
// the one whose write overflows is seldom the one who filled it: the room is made at the cost of whoever holds most.
class PropertyLedger {
public:
    // Merges the changes, and returns them with none for every key that had to give way.
    RoomTable Write(RoomTable& properties, RoomTable changes, int writer);

private:
    // The largest entry of the author with the largest share.
    std::string NextToGiveWay(const RoomTable& properties) const;
    int AuthorOf(const std::string& key) const;

    // Of the entries written since the table came into the room.
    std::map<std::string, int> authors;
};

}  // namespace orvale

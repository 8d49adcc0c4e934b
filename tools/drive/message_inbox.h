#pragma once

#include <deque>
#include <string_view>

#include "classroom/messages/messanger.h"

namespace orvale {

// The classroom messages that a world has received since the last one that was taken.
class MessageInbox : public Object {
public:
    explicit MessageInbox(World& world);

    // Drops the first message of that code whose text contains the piece, and all before it. False when there is none.
    bool TakeThrough(MsgType type, std::string_view piece);

private:
    std::deque<ReceivedMessage> messages;
};

}  // namespace orvale

/*
 * Queues the classroom messages in order of arrival from construction on, until TakeThrough
 * consumes them.
 */
#include "tools/drive/message_inbox.h"

#include <algorithm>

#include "runtime/core/strings.h"

namespace orvale {

MessageInbox::MessageInbox(World& world) {
    world.MakeCurrent();
    NetworkMessageHandler::Get().OnReceiveMessage.Subscribe(
        *this, [this](const ReceivedMessage& message) { messages.push_back(message); });
}

bool MessageInbox::TakeThrough(MsgType type, std::string_view piece) {
    const auto match = std::ranges::find_if(messages, [&](const ReceivedMessage& message) {
        return message.type == type && Contains(message.text, piece);
    });
    if (match == messages.end()) return false;
    // The end of the range is one past the match, so the match goes too and cannot satisfy a
    // second wait.
    messages.erase(messages.begin(), std::next(match));
    return true;
}

}  // namespace orvale

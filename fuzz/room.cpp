// Frames that clients send to the room and call services, and what a client reads of the frames that come back.
//
// One step a line: "N open", "N close", "N OPERATION HEAD" (a frame whose head is a JSON map), "N ! BYTES" (a message
// as it stands) or "N call TEXT" (a signaling message). N is a client, 0 to 3; each is connected to both services. A
// join without a "signature" is signed here for the client's challenge, so that the cases reach past admission.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/crypto/account_key.h"
#include "platform/rooms/room_protocol.h"
#include "room_server/address_book.h"
#include "room_server/call_service.h"
#include "room_server/room_service.h"
#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

// What a client makes of a frame from the service.
void ReadAsClient(ByteView message) {
    const std::optional<RoomFrame> frame = DecodeFrame(message, kReplyLimits);
    if (!frame) return;
    PlayerFromTable(TableAt(frame->head, "player"));
    RoomFromTable(TableAt(frame->head, "room"));
    if (const RoomValue* rooms = frame->head.Find("rooms"); rooms && rooms->is_array()) {
        for (const RoomValue& room : *rooms) RoomFromTable(RoomTable::From(room));
    }
    DecodeTable(frame->body, kReplyLimits.depth);
}

class Connection : public ClientConnection {
public:
    void SendText(std::string_view text) override {
        const Result<CallMessage> message = ReadCallMessage(text);
        if (message && message->challenge) challenge = *message->challenge;
    }
    void SendBinary(SharedBytes message, Delivery) override { ReadAsClient(*message); }
    void Close(std::string_view) override { closing = true; }

    // Of the call service, as it gave it.
    std::string challenge;
    bool open = false;
    bool closing = false;
};

// A join that carries no signature, signed as a member would sign it; anything else as it stands.
std::string Signed(const Connection& connection, std::string_view text) {
    const Result<CallMessage> join = ReadCallMessage(text);
    if (!join || join->type != CallMessage::Type::Join || join->signature) return std::string(text);
    static const AccountKey key = AccountKey::Derive("fuzz", "fuzz");
    const Result<CallMessage> signedJoin = SignJoin(*join, connection.challenge, key);
    return signedJoin ? WriteCallMessage(*signedJoin) : std::string(text);
}

struct Services {
    RoomService rooms{"fuzz", ServiceLimits{}.roomsPerAddress};
    CallService calls{"fuzz"};
    std::array<Connection, 4> connections;

    void Open(Connection& connection) {
        if (connection.open) return;
        connection = {};
        connection.open = true;
        rooms.Opened(connection);
        calls.Opened(connection);
    }

    void Close(Connection& connection) {
        if (!connection.open) return;
        connection.open = false;
        rooms.Closed(connection);
        calls.Closed(connection);
    }

    void Step(std::string_view line) {
        if (line.size() < 3 || line[0] < '0' || line[0] > '3') return;
        Connection& connection = connections[line[0] - '0'];
        const std::string_view rest = line.substr(2);
        const std::string_view word = rest.substr(0, rest.find(' '));
        const std::string_view argument = rest.substr(std::min(rest.size(), word.size() + 1));
        if (word == "open") return Open(connection);
        if (word == "close") return Close(connection);
        if (!connection.open) return;
        if (word == "call") {
            calls.ReceivedText(connection, Signed(connection, argument));
        } else if (word == "!") {
            rooms.ReceivedBinary(connection, AsBytes(argument));
        } else if (const std::optional<int> operation = ParseInt(word)) {
            const Result<Json> head = ParseJson(argument);
            RoomFrame frame{.operation = static_cast<RoomOperation>(*operation & 0xff)};
            if (head) frame.head = RoomTable::From(*head);
            rooms.ReceivedBinary(connection, EncodeFrame(frame));
        }
        if (connection.closing) Close(connection);
    }
};

}  // namespace
}  // namespace orvale

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvale;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadAsClient(AsBytes(input));
    Services services;
    for (const std::string& line : Split(input, "\n")) services.Step(line);
    for (Connection& connection : services.connections) services.Close(connection);
    return 0;
}

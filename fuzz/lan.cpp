// Messages from the host, as a trainee on the LAN transport receives them. The first byte is the message's code; the
// rest builds its payload, field by field: 'p' and four bytes, 'b' and one, 's' or 'y' and a length byte followed by
// that many bytes (a string or bytes), or anything else for the remaining bytes as they stand.
#include <cstdint>

#include "classroom/lan/lan_endpoints.h"
#include "classroom/messages/msg_type.h"
#include "fuzz/trainee.h"

namespace orvale {
namespace {

// These end the trainee's application, which the other inputs need.
bool Ends(std::uint8_t code) {
    return code == static_cast<std::uint8_t>(MsgType::ApplicationQuit) ||
           code == static_cast<std::uint8_t>(MsgType::ControlAppExit);
}

PayloadWriter Build(ByteView input) {
    PayloadWriter payload;
    while (!input.empty()) {
        const std::uint8_t field = input[0];
        input = input.subspan(1);
        const auto take = [&input](std::size_t size) {
            const ByteView taken = input.first(std::min(size, input.size()));
            input = input.subspan(taken.size());
            return taken;
        };
        if (field == 'p') {
            std::uint32_t value = 0;
            for (const std::uint8_t byte : take(4)) value = value << 8 | byte;
            payload.WritePacked(value);
        } else if (field == 'b') {
            const ByteView value = take(1);
            payload.WriteBool(!value.empty() && value[0] % 2 == 1);
        } else if (field == 's' || field == 'y') {
            const ByteView length = take(1);
            const ByteView value = take(length.empty() ? 0 : length[0]);
            if (field == 's') payload.WriteString(AsText(value));
            if (field == 'y') payload.WriteBytes(value);
        } else {
            payload.WriteBytes(take(input.size()));
        }
    }
    return payload;
}

// A host of its own, which the trainee's client reaches inside the process.
LanServer& Host() {
    static LanServer* host = [] {
        auto* listening = new LanServer(World::Current().Queue());
        if (!listening->Listen(0, "127.0.0.1")) std::abort();
        return listening;
    }();
    return *host;
}

}  // namespace
}  // namespace orvale

// Started here, so that what the libraries keep from their start-up is not taken for a leak of the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvale::Trainee(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvale;
    TestApplication& trainee = Trainee(true);
    LanClient& client = LanEndpoints::Get().client;
    if (!client.IsConnected()) {
        client.ConnectInProcess(Host());
        RunFrames(trainee, 2);
    }
    if (size == 0 || Ends(data[0])) return 0;
    Host().Send(kLocalConnectionId, data[0], Build({data + 1, size - 1}));
    RunFrames(trainee, 3);
    return 0;
}

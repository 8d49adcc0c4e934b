// A LAN handshake, as one end of it receives packets from the other. The first byte says which end is fed: the host
// when it is even, a trainee when it is odd. Its counterpart is a genuine end under the same key, which hears every
// reply. Each step after that is either a zero byte, which passes on the counterpart's last words unchanged, or a
// length byte followed by that many bytes, which are passed on in their place.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/lan/lan_handshake.h"
#include "tests/support/class_account.h"

namespace orvale {
namespace {

const LanChannel kChannel{.host = 0x0100007F, .trainee = 0x0200007F};

}  // namespace
}  // namespace orvale

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvale;
    using Role = LanHandshake::Role;
    if (size == 0) return 0;
    const Role fed = data[0] % 2 == 0 ? Role::Host : Role::Trainee;
    LanHandshake end(fed, ClassAccount::Key(), kChannel);
    LanHandshake counterpart(fed == Role::Host ? Role::Trainee : Role::Host, ClassAccount::Key(), kChannel);
    Bytes toEnd, toCounterpart;
    counterpart.Open(toEnd);
    if (end.Open(toCounterpart) == LanHandshake::Verdict::Failed) return 0;
    ByteView input(data + 1, size - 1);
    while (!input.empty()) {
        if (!toCounterpart.empty()) {
            const Bytes heard = std::exchange(toCounterpart, {});
            Bytes ignored;
            counterpart.Take(heard, ignored);
            toEnd = ignored.empty() ? toEnd : ignored;
        }
        const std::size_t length = input[0];
        input = input.subspan(1);
        Bytes packet = toEnd;
        if (length != 0) {
            const ByteView replaced = input.first(std::min(length, input.size()));
            packet.assign(replaced.begin(), replaced.end());
            input = input.subspan(replaced.size());
        }
        if (end.Take(packet, toCounterpart) != LanHandshake::Verdict::Going) return 0;
    }
    return 0;
}

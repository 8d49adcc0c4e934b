#include "platform/text/letter_case.h"

#include <utf8proc.h>

#include <array>

#include "runtime/core/bytes.h"

namespace orvale {

std::string ToLower(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    while (!text.empty()) {
        utf8proc_int32_t codePoint = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(AsBytes(text).data(), std::ssize(text), &codePoint);
        if (length > 0) {
            std::array<std::uint8_t, 4> encoded;
            lower += AsText(ByteView(encoded).first(utf8proc_encode_char(utf8proc_tolower(codePoint), encoded.data())));
            text.remove_prefix(length);
        } else {
            lower += text.front();
            text.remove_prefix(1);
        }
    }
    return lower;
}

}  // namespace orvale

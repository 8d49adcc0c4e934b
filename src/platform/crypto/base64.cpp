/*
 * Converts between bytes and Base64 with OpenSSL's block functions, each in a single call.
 * Decoding first drops white space, then checks digits and padding itself, and finally cuts off
 * the bytes that the padding stood for.
 */
#include "platform/crypto/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace orvale {
namespace {

// The block functions take and return lengths as int.
constexpr std::size_t kLongestText = std::numeric_limits<int>::max();
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsWhiteSpace(char letter) {
    return letter == ' ' || letter == '\t' || letter == '\r' || letter == '\n';
}

// Empty where the text has none, so that a large reply is not copied for nothing.
std::string WithoutWhiteSpace(std::string_view text) {
    if (std::ranges::none_of(text, IsWhiteSpace)) return {};
    std::string compact(text);
    std::erase_if(compact, IsWhiteSpace);
    return compact;
}

}  // namespace

std::string EncodeBase64(ByteView bytes) {
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
    const std::size_t length = (bytes.size() + 2) / 3 * 4;
    ORVALE_ASSERT(length <= kLongestText);
    std::string text(length, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    return text;
}

Result<Bytes> DecodeBase64(std::string_view text) {
    const std::string spaced = WithoutWhiteSpace(text);
    const std::string_view compact = spaced.empty() ? text : spaced;
    if (compact.size() > kLongestText) return Fail("Base64: the text is too long");

    // OpenSSL takes "=" anywhere for a digit, so the form is checked here.
    const std::size_t digits =
        std::ranges::find_if(compact,
                             [](char letter) { return std::strchr(kAlphabet, letter) == nullptr || letter == '\0'; }) -
        compact.begin();
    // Everything from the first character that is no digit, so only "", "=" or "==" may be left:
    // "QQ=a" leaves "=a" and is refused.
    const auto padding = compact.substr(digits);
    if (compact.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) return Fail("The text is not Base64");

    Bytes bytes(compact.size() / 4 * 3);
    if (EVP_DecodeBlock(bytes.data(), AsBytes(compact).data(), static_cast<int>(compact.size())) < 0) {
        return Fail("EVP_DecodeBlock failed");
    }
    // OpenSSL decodes padding as zero bytes: "QUI=" fills 3 bytes, and one "=" takes that down to
    // 2.
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

}  // namespace orvale

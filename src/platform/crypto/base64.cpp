#include "platform/crypto/base64.h"

#include <openssl/evp.h>

#include <cstring>
#include <limits>

namespace orvale {
namespace {

constexpr std::size_t kLongestText = std::numeric_limits<int>::max();
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string WithoutWhiteSpace(std::string_view text) {
    std::string compact(text);
    if (std::strcspn(compact.c_str(), " \t\r\n") == compact.size()) return compact;
    std::erase_if(compact,
                  [](char letter) { return letter == ' ' || letter == '\t' || letter == '\r' || letter == '\n'; });
    return compact;
}

}  // namespace

std::string EncodeBase64(ByteView bytes) {
    const std::size_t length = (bytes.size() + 2) / 3 * 4;
    ORVALE_ASSERT(length <= kLongestText);
    std::string text(length, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    return text;
}

Result<Bytes> DecodeBase64(std::string_view text) {
    const std::string compact = WithoutWhiteSpace(text);
    if (compact.size() > kLongestText) return Fail("Base64: the text is too long");

    // OpenSSL takes "=" anywhere for a digit, so the form is checked here.
    const auto padding = std::string_view(compact).substr(std::strspn(compact.c_str(), kAlphabet));
    if (compact.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) return Fail("The text is not Base64");

    Bytes bytes(compact.size() / 4 * 3);
    if (EVP_DecodeBlock(bytes.data(), AsBytes(compact).data(), static_cast<int>(compact.size())) < 0) {
        return Fail("EVP_DecodeBlock failed");
    }
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

}  // namespace orvale

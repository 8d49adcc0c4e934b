/*
 * Turns URLs and form fields into the text that goes on the wire, and URLs into a shorter form for
 * logs. TransportUrl and UrlForLog both cut a URL up with Divide, and the encoders share
 * PercentEncode, differing in which reserved letters they let stand. The work is bytewise, so a
 * UTF-8 letter of three bytes becomes three escapes. Nothing is shared between calls.
 */
#include "platform/http/url.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/c_handle.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

struct UrlParts {
    std::string_view scheme;
    std::string_view authority;
    // Path, query and fragment.
    std::string_view rest;
};

UrlParts Divide(std::string_view url) {
    const std::size_t schemeEnd = url.find_first_of(":/?#");
    if (schemeEnd == std::string_view::npos || !url.substr(schemeEnd).starts_with("://")) return {.rest = url};
    const std::size_t start = schemeEnd + 3;
    const std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
    return {url.substr(0, schemeEnd), url.substr(start, end - start), url.substr(end)};
}

bool IsAmong(char letter, std::string_view letters) {
    return letters.find(letter) != std::string_view::npos;
}

bool IsUnreserved(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || IsAmong(letter, "0123456789-._~");
}

bool StartsWithEscape(std::string_view text) {
    constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
    return text.size() >= 3 && text[0] == '%' && IsAmong(text[1], kHexDigits) && IsAmong(text[2], kHexDigits);
}

// A "%" among the kept letters keeps whole escapes only.
std::string PercentEncode(std::string_view text, std::string_view kept) {
    std::string encoded;
    for (; !text.empty(); text.remove_prefix(1)) {
        const char letter = text.front();
        // With "%" kept, "%41" stays, its digits passing as unreserved letters, while "100%"
        // becomes "100%25".
        if (IsUnreserved(letter) || (IsAmong(letter, kept) && (letter != '%' || StartsWithEscape(text)))) {
            encoded += letter;
        } else {
            // Without the cast, a byte above 0x7F could be formatted as a negative number where
            // char is signed.
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(letter));
        }
    }
    return encoded;
}

std::string EncodeFormText(std::string_view text) {
    // A "+" in the text is already "%2B" when the blanks are replaced: "a b+c" becomes "a+b%2Bc".
    return ReplaceAll(PercentEncode(text, " "), " ", "+");
}

bool IsWellFormed(const std::string& url) {
    const CHandle<CURLU, curl_url_cleanup> parser(curl_url());
    // curl reads up to the first NUL, so it would judge just the part before one.
    return url.find('\0') == std::string::npos &&
           curl_url_set(parser.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
}

}  // namespace

Result<std::string> TransportUrl(std::string_view url) {
    const UrlParts parts = Divide(Trim(url));
    const std::string scheme = ToLowerAscii(parts.scheme);
    if (scheme != "http" && scheme != "https") return Fail("The URL is neither http nor https");
    std::string encoded =
        fmt::format("{}://{}{}", scheme, parts.authority, PercentEncode(parts.rest, "%/?#:@!$&'()*+,;="));
    if (parts.authority.empty() || !IsWellFormed(encoded)) return Fail("The URL is malformed");
    return encoded;
}

std::string EncodeUrlPath(std::string_view path) {
    return PercentEncode(path, "/");
}

std::string EncodeForm(const HttpFields& fields) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields) pairs.push_back(EncodeFormText(name) + "=" + EncodeFormText(value));
    return Join(pairs, "&");
}

std::string UrlForLog(std::string_view url) {
    const UrlParts parts = Divide(url);
    const std::string_view path = parts.rest.substr(0, parts.rest.find_first_of("?#"));
    if (parts.scheme.empty()) return std::string(path);
    // Cuts after the last "@", since a password may contain one itself. Without an "@", npos + 1
    // wraps to 0 and the authority stays whole.
    return fmt::format("{}://{}{}", parts.scheme, parts.authority.substr(parts.authority.rfind('@') + 1), path);
}

}  // namespace orvale

/*
 * Issues and checks signed proofs that expire: tokens that name a user, and URLs that open one
 * object. Both rest on an HMAC over purpose, expiry and subject, made with the site's secret.
 * Checking computes the signature again from what the client sent back, so a new secret voids
 * whatever was issued under the old one.
 */
#include "tools/cloud/gateway/access.h"

#include <openssl/crypto.h>
#include <openssl/hmac.h>

#include "platform/crypto/base64.h"
#include "platform/http/url.h"
#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"
#include "tools/cloud/server/routes.h"

namespace orvale::cloud {
namespace {

// Signed along with the subject, so that a token cannot pass for a URL's signature.
enum class Purpose { Token, Object };

std::int64_t UnixSeconds(std::chrono::system_clock::time_point time) {
    return std::chrono::system_clock::to_time_t(time);
}

std::string Sign(const Context& context, Purpose purpose, std::string_view subject, std::int64_t expiry) {
    // The two numbers stand before the subject, so a space in the subject cannot shift them. A
    // token for "ann" signs a text such as "0 1700000000 ann".
    const std::string message = fmt::format("{} {} {}", static_cast<int>(purpose), expiry, subject);
    const std::string& secret = context.site.secret;
    std::array<unsigned char, 32> digest{};
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()), AsBytes(message).data(), message.size(),
         digest.data(), nullptr);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

bool Verify(const Context& context, Purpose purpose, std::string_view subject, std::string_view expiryText,
            std::string_view signature) {
    // An expiry that is not a number becomes 0, which has long passed, so the check below refuses
    // it.
    const std::int64_t expiry = ParseInt64(expiryText).value_or(0);
    const std::string expected = Sign(context, purpose, subject, expiry);
    // The lengths are compared first because CRYPTO_memcmp reads expected.size() bytes from both
    // sides. Its running time does not tell where they differ.
    return UnixSeconds(context.now) < expiry && signature.size() == expected.size() &&
           CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) == 0;
}

}  // namespace

std::string IssueToken(const Context& context, std::string_view user) {
    const std::int64_t expiry = UnixSeconds(context.now + kTokenLifetime);
    return fmt::format("{}.{}.{}", EncodeBase64(AsBytes(user)), expiry, Sign(context, Purpose::Token, user, expiry));
}

std::optional<std::string> BearerOf(const Context& context, std::string_view token) {
    const std::vector<std::string> pieces = Split(token, ".");
    // Base64, digits and hex hold no ".", so a token from IssueToken splits into exactly three
    // pieces.
    if (pieces.size() != 3) return std::nullopt;
    std::string user(AsText(DecodeBase64(pieces[0]).ValueOr({})));
    if (!Verify(context, Purpose::Token, user, pieces[1], pieces[2])) return std::nullopt;
    return user;
}

// The query holds no ".", because devices read a picture's extension from the URL's last one.
std::string TemporaryUrl(const Context& context, std::string_view key) {
    const std::int64_t expiry = UnixSeconds(context.now + kTemporaryUrlLifetime);
    // The signature covers the plain key, not its URL-encoded form, so GrantsAccess must be given
    // the decoded path.
    return fmt::format("{}{}{}/{}?expires={}&signature={}", context.address, kCloudPrefix, kObjectRoute,
                       EncodeUrlPath(key), expiry, Sign(context, Purpose::Object, key, expiry));
}

bool GrantsAccess(const Context& context, std::string_view key, const Fields& query) {
    return Verify(context, Purpose::Object, key, query.Get("expires"), query.Get("signature"));
}

}  // namespace orvale::cloud

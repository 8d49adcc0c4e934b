// The cloud's replies, as the client reads them. The first line names the endpoint's form: "signin", "account",
// "limits", "marker", "theme", "course", "object" (an enciphered reply) or "plot" (a PlotKey.json, a blank line and an
// enciphered plot); the rest is the body.
#include <cstdint>
#include <string_view>

#include "accounts/account/flat_replies.h"
#include "accounts/records/marker_record.h"
#include "content/cipher/payload_cipher.h"
#include "content/cipher/plot_cipher.h"
#include "content/cloud/s3_connection.h"
#include "content/records/scenario.h"
#include "content/theme/texture_loader.h"
#include "engine/plot/plot_data.h"
#include "runtime/core/numbers.h"
#include "tests/support/test_world.h"

namespace orvale {
namespace {

void SignIn(std::string_view body) {
    // A body that cannot be decoded becomes an empty value and is still converted.
    auto reply = S3Connection::DictionaryConversionFromJson(S3Connection::KeyLessDecode(body).ValueOr({}));
    (void)ParseInt(reply["ExpiresIn"]);
}

// One reply goes through all three conversions, whichever of them it was meant for.
void Limits(std::string_view body) {
    const Result<FlatObject> reply = MakeDictionaryFromResult(body);
    if (!reply) return;
    (void)AccountDataFromDictionary(*reply);
    (void)PackDataDictionary(*reply);
    (void)UserDataFromDictionary(*reply);
}

void Marker(std::string_view body) {
    // A new world for each input, so that no markers are carried over to the next.
    TestWorld test;
    test.world.MakeCurrent();
    Node::Create("markers").Add<MarkerRecord>().toFloatConvert(std::string(body));
}

void Plot(std::string_view body) {
    const std::size_t blank = body.find("\n\n");
    const Result<PlotKey> keys = ReadRecord<PlotKey>(body.substr(0, blank));
    // Without a blank line substr(0, npos) gives the whole body, so the key reader still gets to
    // see it. The npos check has to come before blank + 2, which would wrap to 1, and the empty
    // check before plotName[0].
    if (!keys || blank == std::string_view::npos || keys->plotName.empty()) return;
    if (const Result<std::string> plain = keys->Decipher(keys->plotName[0], body.substr(blank + 2))) {
        (void)ReadRecord<Data::Plot>(*plain);
    }
}

void Reply(std::string_view kind, std::string_view body) {
    // Built on first use and kept for all later inputs.
    static const PayloadCipher cipher = *PayloadCipher::Create("0123456789abcdef", "fedcba9876543210");
    if (kind == "signin") SignIn(body);
    if (kind == "account") (void)ReadAccountDataReply(body);
    if (kind == "limits") Limits(body);
    if (kind == "marker") Marker(body);
    if (kind == "theme") (void)ReadRecord<FileListData>(body);
    if (kind == "course") (void)ReadRecord<JsonScenario>(body);
    if (kind == "object") (void)cipher.Decrypt(body);
    if (kind == "plot") Plot(body);
}

}  // namespace
}  // namespace orvale

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view kind = input.substr(0, input.find('\n'));
    // Skips the kind and its line break. Input without a break is all kind, and substr throws past
    // the end, hence the limit: "theme" alone gives min(5, 6) = 5 and an empty body.
    orvale::Reply(kind, input.substr(std::min(input.size(), kind.size() + 1)));
    return 0;
}

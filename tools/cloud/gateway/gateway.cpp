#include "tools/cloud/gateway/gateway.h"

#include "tools/cloud/gateway/content_gateway.h"
#include "tools/cloud/gateway/training_gateway.h"
#include "tools/cloud/server/routes.h"

namespace orvale::cloud {
namespace {

constexpr std::string_view kObjectFetch = "S3_Access";

// For posts that only have to be on record.
Reply Acknowledge(const Context&, const Fields&) {
    return Reply::Text("ok");
}

struct Endpoint {
    std::string_view entry;
    GatewayFunction function;
    std::vector<std::string_view> encipheredFields;
};

const Endpoint* FindEndpoint(std::string_view entry) {
    static const std::vector<Endpoint> kEndpoints = {
        {"get_user_test", SignIn},
        {kObjectFetch, FetchObject, {"Key"}},
        {"ThemeResourceUrlList", ListTheme},
        {"ThumbnailGet", ListThumbnails},
        {"RoomCreated", Acknowledge},
        {"CollectErrorLog", Acknowledge},
        {"ScenarioSelected", Acknowledge},
        {"Contents_Play_Info_2", Acknowledge, {"Key", "Cn", "Ty"}},
        {"MarkerRead", ReadMarkers},
        {"MarkerRecord", RecordMarkers},
        {"AccountDataSelect", SelectAccount, {"Key", "Pn"}},
        {"DailyLimit", DailyLimit, {"Key", "No", "Ty", "Pn", "bind", "lesson", "content"}},
        {"MonthlyLimit", MonthlyLimit, {"Key", "Ty", "Pn"}},
        {"ExchangeNextContents", ExchangeNextContents},
        {"UpdateNextContents", UpdateNextContents},
        {"ContentsProgress", ContentsProgress, {"Key", "No", "Pn"}},
        {"RefreshDestination", RefreshDestination, {"Ac", "No", "Nc", "Pn"}},
        {"SelfmodeHistory", Acknowledge},
        {"PostQuestionData", StoreAnswer},
        {"GetQuestionData", CommandFlags},
    };
    return FindBy(kEndpoints, &Endpoint::entry, entry);
}

void Decipher(RoutedCall& call, const Endpoint& endpoint, const PayloadCipher& cipher) {
    for (const std::string_view name : endpoint.encipheredFields) {
        std::string* value = call.fields.Find(name);
        if (!value) continue;
        const Result<std::string> plain = cipher.Decrypt(*value);
        call.malformed |= !plain;
        *value = plain.ValueOr(*value);
    }
}

}  // namespace

RoutedCall Route(const Call& call, const PayloadCipher& cipher) {
    std::string_view rest = call.path;
    std::string_view route = kLanRoute;
    if (rest.starts_with(kCloudPrefix)) {
        rest.remove_prefix(kCloudPrefix.size());
        route = rest.substr(0, rest.find('/'));
        rest.remove_prefix(route.size());
    }
    if (rest.starts_with('/')) rest.remove_prefix(1);

    RoutedCall routed{call.method, std::string(route), std::string(rest), call.fields};
    if (const Endpoint* endpoint = FindEndpoint(route)) Decipher(routed, *endpoint, cipher);
    if (route == kObjectFetch) routed.subject = routed.fields.Get("Key");
    return routed;
}

Reply Answer(const Context& context, const RoutedCall& call) {
    if (call.method != Method::Post) return ServeFile(context, call.route, call.subject, call.fields);
    const Endpoint* endpoint = FindEndpoint(call.route);
    if (!endpoint) return Reply::Refusal(kNotFound, "no such endpoint");
    if (call.malformed) return Reply::Refusal(kBadRequest, "a field does not decipher");
    return endpoint->function(context, call.fields);
}

bool Serves(std::string_view entry) {
    return FindEndpoint(entry) || entry == kBucketRoute || entry == kServiceRoute;
}

}  // namespace orvale::cloud

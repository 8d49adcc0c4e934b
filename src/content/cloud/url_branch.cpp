/*
 * Looks up endpoint URLs and the bucket name in one shared table, choosing the part for the
 * current environment at each call. Configure must fill the table first.
 */
#include "content/cloud/url_branch.h"

#include "engine/settings/settings.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

bool InProduction() {
    return Settings::Get().Env == Constants::ENV::PROD;
}

const CloudEndpoints& Environment() {
    const URL& table = State<URL>();
    // Everything but PROD gets the DEV part, so the getter checks for an unknown environment
    // itself before it comes here.
    return InProduction() ? table.PROD : table.DEV;
}

}  // namespace

void URLBranch::Configure(URL table) {
    State<URL>() = std::move(table);
}

std::string URLBranch::Getter::operator()() const {
    if (InProduction() || Settings::Get().Env == Constants::ENV::DEV) return Environment().Url(entry);
    Log::Error("URL-ERROR : {}", errorName);
    return {};
}

std::string URLBranch::RefreshDestination() {
    // Production gets an empty string without an error in the log.
    return InProduction() ? std::string() : Getter{"RefreshDestination", "RefreshDestination"}();
}

// A configuration needs only the table of the environment in use, so the URL may stand in either.
std::string URLBranch::GetDirectQuillmarURL() {
    constexpr std::string_view kEntry = "DirectQuillmarURL";
    const URL& table = State<URL>();
    // PROD is asked first, so its entry wins when both tables have one.
    const std::string url = table.PROD.Url(kEntry);
    return url.empty() ? table.DEV.Url(kEntry) : url;
}

std::string URLBranch::GetDirectP2PURL() {
    return {};
}

std::string AWSSettings::GetBucketName() {
    return Environment().bucket;
}

}  // namespace orvale

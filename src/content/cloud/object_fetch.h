#pragma once

#include <string>
#include <string_view>

#include "content/cipher/payload_cipher.h"
#include "content/cloud/download_progress.h"
#include "content/records/resource_list.h"
#include "content/records/scenario.h"
#include "platform/http/http_messages.h"
#include "runtime/core/result.h"
#include "runtime/scene/routine.h"

namespace orvale {

// One object to bring from the cloud, and where to put it.
struct ObjectFetch {
    enum class Target {
        // In the scenario's folder.
        File,
        // The user's list file, without its duplicates.
        ScenarioList,
        // Parsed and returned; nothing is written.
        CheckResource,
    };

    static ObjectFetch ScenarioListOf(const std::string& userName);
    static ObjectFetch ResourceListOf(JsonScenario scenario);
    // `folderKind` is one of ScenarioLayout's, or empty for the scenario's folder itself.
    static ObjectFetch FileOf(JsonScenario scenario, std::string_view folderKind, std::string name);
    // From its own URL when it has one.
    static ObjectFetch MovieOf(JsonScenario scenario, const JsonMovie& movie);

    // The key in the bucket or, for an object with a URL of its own, that URL without its secrets.
    std::string Key() const;

    Target target = Target::File;
    JsonScenario scenario;
    std::string folderKind;
    std::string name;
    // When set, a plain GET of it takes the place of the gateway.
    std::string urlOther;
    DownloadProgress* preDl = nullptr;
};

// The content type that the gateway is told, by the key's extension as it is spelt; empty for an unknown one.
std::string_view GetKind(std::string_view key);

// A single attempt, which tells nobody of its failure. A file appears whole or not at all. The list that it yields is
// empty unless the target is CheckResource.
RoutineOf<Result<JsonResource>> AttemptFetch(ObjectFetch fetch, std::string idToken);

// The gateway's reply for the object of that bucket key, still enciphered: the request alone, which tells nobody of
// its failure.
RoutineOf<Result<std::string>> RequestFromGateway(std::string key, std::string idToken, HttpOptions options = {});
// A CheckResource reply, read on a worker. A list that passes `bounds` fails the reply as a malformed one does.
Result<JsonResource> ReadResourceReply(const PayloadCipher& cipher, std::string reply, const JsonBounds& bounds);

}  // namespace orvale

/*
 * Brings one object from the cloud and puts it where its ObjectFetch says. AttemptFetch settles
 * the target path first, then takes one of three ways: a direct download from the object's own
 * URL, a resource list that is parsed and returned, or a gateway reply that is deciphered and
 * handed to KeepReply. That reply is a scenario list, a temporary URL to download from, or the
 * content itself. Deciphering, parsing and the writing of replies run as background jobs, which
 * get copies of the cipher and the limits instead of reaching for shared state. Failures travel
 * back as results; retrying and alerting are left to the caller.
 */
#include "content/cloud/object_fetch.h"

#include <algorithm>
#include <array>

#include "content/cipher/crypto.h"
#include "content/cloud/scenario_list.h"
#include "content/cloud/url_branch.h"
#include "content/logs/send_log.h"
#include "content/records/record_limits.h"
#include "content/resources/resource_comparison.h"
#include "content/storage/path_caller.h"
#include "content/storage/scenario_folder.h"
#include "platform/device/background_jobs.h"
#include "platform/http/http_client.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"
#include "runtime/scene/waits.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

// The gateway's answer is the object itself, or a temporary URL from which it comes unenciphered.
enum class ReplyForm { Inline, TemporaryUrl };

struct ObjectKind {
    std::string_view extension;
    std::string_view contentType;
    ReplyForm reply = ReplyForm::Inline;
};

constexpr auto kObjectKinds = std::to_array<ObjectKind>({
    {".png", "image/png", ReplyForm::Inline},
    {".jpg", "image/jpeg", ReplyForm::TemporaryUrl},
    {".jpeg", "image/jpeg", ReplyForm::TemporaryUrl},
    {".mp4", "video/mp4", ReplyForm::TemporaryUrl},
    {".mp3", "audio/mpeg", ReplyForm::TemporaryUrl},
    {".json", "application/json", ReplyForm::Inline},
});

ObjectKind KindOf(std::string_view key) {
    // The row found decides both the content type and how the reply is read. An ending that is not
    // listed, such as ".JPG" in capitals, falls back to no type and an inline reply.
    const auto kind = std::ranges::find_if(kObjectKinds, [&](const auto& row) { return key.ends_with(row.extension); });
    return kind == kObjectKinds.end() ? ObjectKind{} : *kind;
}

// Also vouches for the names in the key, so it is asked even where nothing is written.
Result<fs::path> TargetFile(const ObjectFetch& fetch) {
    if (fetch.target == ObjectFetch::Target::ScenarioList) {
        return SafePath(PathCaller::GetScenarioListPath(), fetch.name);
    }
    const Result<fs::path> folder = ScenarioFolder(fetch.scenario);
    return folder ? SafePath(*folder / fetch.folderKind, fetch.name) : folder;
}

// Yields the deciphered reply.
RoutineOf<Result<std::string>> AskGateway(std::string key, std::string idToken, std::size_t bodyLimit) {
    Result<std::string> reply =
        co_await RequestFromGateway(std::move(key), std::move(idToken), {.bodyLimit = bodyLimit});
    if (!reply) co_return reply.Failure();
    // The job owns a copy of the cipher and the body. The lambda is mutable because a const one
    // could not move the body into DecryptConsuming, and the text would be copied instead.
    co_return co_await Service<BackgroundJobs>().Run([cipher = Crypto::Cipher(), body = *std::move(reply)]() mutable {
        return cipher.DecryptConsuming(std::move(body));
    });
}

RoutineOf<Result<>> StreamToFile(std::string url, fs::path file) {
    const HttpResponse response = co_await Service<HttpClient>().Download(std::move(url), std::move(file));
    if (!response.Succeeded()) co_return Error{response.error};
    co_return {};
}

// A damaged record, or one that passes the bounds, must not replace a good one. Plots are enciphered, and so cannot be
// checked here.
Result<> WriteObject(const fs::path& file, std::string_view folderKind, std::string_view content,
                     const JsonBounds& bounds) {
    if (folderKind.empty() && file.extension() == ".json") {
        if (Result<> record = CheckJson(content, bounds); !record) return record;
    }
    return WriteFile(file, content);
}

RoutineOf<Result<>> KeepScenarioList(std::string key, fs::path file, std::string text) {
    const Result<std::vector<std::string>> duplicates = co_await Service<BackgroundJobs>().Run(
        [file = std::move(file), text = std::move(text), bounds = RecordLimits::Get().records] {
            return WriteScenarioList(file, text, bounds);
        });
    if (!duplicates) co_return duplicates.Failure();
    // Duplicates do not fail the fetch, they are only reported: for the names a and b the report
    // ends in "duplicate:a,b".
    if (!duplicates->empty()) {
        const std::string report = fmt::format("key:{},duplicate:{}", key, Join(*duplicates, ","));
        SendLog::Instance()->SendStart(SendLog::COLLECT_ERROR(), {{"ERROR_SCENARIO_LIST_LOG", report}});
    }
    co_return {};
}

RoutineOf<Result<>> KeepReply(ObjectFetch fetch, fs::path file, std::string reply) {
    // Tested before the kind, because a list's name ends in ".json" too and would otherwise be
    // written as an ordinary record, duplicates included.
    if (fetch.target == ObjectFetch::Target::ScenarioList) {
        co_return co_await KeepScenarioList(fetch.Key(), std::move(file), std::move(reply));
    }
    if (KindOf(fetch.name).reply == ReplyForm::TemporaryUrl) {
        // Here the deciphered reply is the URL and not the content, which is fetched by a second
        // request.
        co_return co_await StreamToFile(std::move(reply), std::move(file));
    }
    co_return co_await Service<BackgroundJobs>().Run(
        [file, folderKind = fetch.folderKind, reply = std::move(reply), bounds = RecordLimits::Get().records] {
            return WriteObject(file, folderKind, reply, bounds);
        });
}

// Gives a fetch that only writes a file the result type of one that yields a list.
Result<JsonResource> WithoutList(const Result<>& kept) {
    if (!kept) return kept.Failure();
    return JsonResource{};
}

}  // namespace

ObjectFetch ObjectFetch::ScenarioListOf(const std::string& userName) {
    return {.target = Target::ScenarioList, .name = userName + ".json"};
}

ObjectFetch ObjectFetch::ResourceListOf(JsonScenario scenario) {
    return {.target = Target::CheckResource,
            .scenario = std::move(scenario),
            .name = std::string(ScenarioLayout::kResourceList)};
}

ObjectFetch ObjectFetch::FileOf(JsonScenario scenario, std::string_view folderKind, std::string name) {
    return {.scenario = std::move(scenario), .folderKind = std::string(folderKind), .name = std::move(name)};
}

ObjectFetch ObjectFetch::MovieOf(JsonScenario scenario, const JsonMovie& movie) {
    ObjectFetch fetch = FileOf(std::move(scenario), JsonMovie::kFolder, StoredName(movie));
    // Both conditions must hold; otherwise `urlOther` stays empty and the movie comes through the
    // gateway. A playlist's address is turned into that of a single file, "clip.m3u8" into
    // "clip.mp4".
    if (movie.url_2d == DownloadURL::Other && Contains(movie.movie_path2D, "://")) {
        fetch.urlOther = ReplaceAll(movie.movie_path2D, ".m3u8", ".mp4");
    }
    return fetch;
}

std::string ObjectFetch::Key() const {
    if (!urlOther.empty()) return UrlForLog(urlOther);
    if (target == Target::ScenarioList) return fmt::format("{}{}", ScenarioLayout::kScenarioListRoot, name);
    // The slash after the folder is dropped with the folder, so no empty path step arises. After
    // the category, scenario "s1" gives "s1/Movie/a.mp4" with the folder "Movie" and "s1/a.mp4"
    // without one.
    return fmt::format("{}{}{}/{}{}{}", ScenarioLayout::kScenarioRoot, ScenarioCategory::CategoryPath(scenario),
                       scenario.id, folderKind, folderKind.empty() ? "" : "/", name);
}

std::string_view GetKind(std::string_view key) {
    if (key.ends_with(".mp4")) Log::Debug("S3Connection：m3u8->mp4 / {}", key);
    return KindOf(key).contentType;
}

RoutineOf<Result<JsonResource>> AttemptFetch(ObjectFetch fetch, std::string idToken) {
    // Settled before any request, so a name that is refused costs no traffic.
    const Result<fs::path> file = TargetFile(fetch);
    if (!file) co_return file.Failure();
    if (!fetch.urlOther.empty()) co_return WithoutList(co_await StreamToFile(fetch.urlOther, *file));

    if (fetch.target == ObjectFetch::Target::CheckResource) {
        // Skips AskGateway, which would decipher in a job of its own: here one job both deciphers
        // and parses.
        Result<std::string> reply = co_await RequestFromGateway(fetch.Key(), std::move(idToken));
        if (!reply) co_return reply.Failure();
        co_return co_await Service<BackgroundJobs>().Run(
            [cipher = Crypto::Cipher(), reply = *std::move(reply), bounds = RecordLimits::Get().records]() mutable {
                return ReadResourceReply(cipher, std::move(reply), bounds);
            });
    }
    // A temporary URL is one text of a record, enciphered: a reply longer than that could make is refused unread.
    constexpr std::size_t kCipherBlock = 16;
    // Allows a block of padding, then counts four characters for three bytes; the last 4 cover the
    // group that the division cuts off. With a longest text of 1000 this is 1016 / 3 * 4 + 4 =
    // 1356, while 1000 bytes padded to 1008 need 1344.
    const std::size_t longestUrl = (RecordLimits::Get().records.longestText + kCipherBlock) / 3 * 4 + 4;
    const bool url = KindOf(fetch.name).reply == ReplyForm::TemporaryUrl;
    Result<std::string> reply =
        co_await AskGateway(fetch.Key(), std::move(idToken), url ? longestUrl : HttpOptions{}.bodyLimit);
    if (!reply) co_return reply.Failure();
    co_return WithoutList(co_await KeepReply(fetch, *file, *std::move(reply)));
}

RoutineOf<Result<std::string>> RequestFromGateway(std::string key, std::string idToken, HttpOptions options) {
    // Only the key is enciphered. The content type is derived from the plain key, since an
    // enciphered one no longer shows its extension.
    const HttpFields form = {{"Bucket", AWSSettings::GetBucketName()},
                             {"Content-Type", std::string(GetKind(key))},
                             {"Key", Crypto::Encrypt(key)},
                             {"Authorization", std::move(idToken)}};
    HttpResponse response = co_await Service<HttpClient>().PostForm(URLBranch::GetS3Access(), form, std::move(options));
    if (!response.Succeeded()) co_return Error{response.error};
    co_return std::move(response.body);
}

// Takes the cipher and the bounds as arguments, so that a worker can call it with its own copies
// and without the world's state.
Result<JsonResource> ReadResourceReply(const PayloadCipher& cipher, std::string reply, const JsonBounds& bounds) {
    const Result<std::string> text = cipher.DecryptConsuming(std::move(reply));
    return text ? ReadRecord<JsonResource>(*text, bounds) : text.Failure();
}

}  // namespace orvale

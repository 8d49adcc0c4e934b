/*
 * Answers devices' requests for sign-in, stored objects, picture lists, markers and files. SignIn
 * hands out the token that FetchObject and the picture lists ask for; those reply with enciphered
 * text, in which some media appear as temporary URLs. Such a URL leads back to ServeFile, which
 * checks its signature before it serves the file. The handlers share the context's site and store,
 * and turn failures into replies.
 */
#include "tools/cloud/gateway/content_gateway.h"

#include "content/records/scenario_layout.h"
#include "platform/crypto/base64.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"
#include "runtime/core/strings.h"
#include "tools/cloud/gateway/access.h"
#include "tools/cloud/server/routes.h"

namespace orvale::cloud {
namespace {

namespace fs = std::filesystem;

Reply NotSignedIn() {
    return Reply::Refusal(kForbidden, "the token is missing, wrong or expired");
}

Reply NoSuchObject() {
    return Reply::Refusal(kNotFound, "no such object");
}

Reply Enciphered(const Context& context, std::string_view plain) {
    return Reply::Text(context.site.Cipher().Encrypt(plain));
}

Reply FileAt(const Result<fs::path>& file) {
    // A path that was refused and a file that is missing get the same reply.
    return file && FileExists(*file) ? Reply{.file = *file} : NoSuchObject();
}

std::string FromBase64(std::string_view text) {
    return std::string(AsText(DecodeBase64(text).ValueOr({})));
}

bool ComesByTemporaryUrl(std::string_view contentType) {
    return contentType == "image/jpeg" || contentType == "video/mp4" || contentType == "audio/mpeg";
}

bool IsStream(std::string_view key) {
    return Contains(key, fmt::format("/{}/", ScenarioLayout::kMovies)) ||
           Contains(key, fmt::format("/{}/", ScenarioLayout::kPanoramas));
}

// The pictures in "<root>/<user>/<group>".
Reply ListPictures(const Context& context, const Fields& form, std::string_view root, std::string_view group) {
    const std::optional<std::string> user = BearerOf(context, form.Get("Authorization"));
    // A token that fails gives no user, which compares unequal to every name, so the user below is
    // sure to hold a value.
    if (user != form.Get("Name")) return NotSignedIn();
    const std::string prefix = fmt::format("{}/{}/{}", root, *user, group);
    const Result<fs::path> folder = context.store.Object(prefix);
    if (!folder) return NoSuchObject();

    Json list = Json::array();
    // A folder that cannot be listed counts as empty, and the reply then has a count of 0.
    for (const fs::path& file : ListFiles(*folder).ValueOr({})) {
        const std::string name = file.filename();
        list.push_back({{"name", name}, {"url", TemporaryUrl(context, fmt::format("{}/{}", prefix, name))}});
    }
    return Enciphered(context, DumpJson({{"count", list.size()}, {"list", list}}));
}

// "<scenario id>/<path in its folder>"
Reply ServeLanFile(const Context& context, std::string_view path) {
    // "s1/a/b.json" is split at its first slash into the scenario's id and the rest. Without a
    // slash the whole path is looked up as an id, and the check below refuses it.
    const std::size_t slash = path.find('/');
    const std::optional<fs::path> folder = context.store.FindScenarioFolder(path.substr(0, slash));
    if (!folder || slash == std::string_view::npos) return NoSuchObject();
    return FileAt(SafePath(*folder, path.substr(slash), PathForm::Relative));
}

}  // namespace

Reply SignIn(const Context& context, const Fields& form) {
    const Account* account = FindBy(context.site.accounts, &Account::name, FromBase64(form.Get("UserID")));
    // The site keeps passwords enciphered, so the given one is enciphered too and the two results
    // are compared. This relies on Encrypt giving equal output for equal input. An unknown user
    // and a wrong password get the same message.
    if (!account || account->password != context.site.Cipher().Encrypt(FromBase64(form.Get("UserPass")))) {
        return Reply::Refusal(kForbidden, "wrong user or password");
    }
    // The lifetime goes out in seconds, so 24 hours become 86400.
    const Json reply = {{"IdToken", IssueToken(context, account->name)},
                        {"ExpiresIn", std::chrono::seconds(kTokenLifetime).count()},
                        {"UserName", account->name}};
    return Reply::Text(EncodeBase64(AsBytes(DumpJson(reply))));
}

Reply FetchObject(const Context& context, const Fields& form) {
    const std::optional<std::string> user = BearerOf(context, form.Get("Authorization"));
    if (!user) return NotSignedIn();
    const std::string key = form.Get("Key");
    // Keys under the scenario root are open to any signed-in user. Beyond them a user may fetch
    // only their own scenario list.
    if (!key.starts_with(ScenarioLayout::kScenarioRoot) && key != ScenarioListKey(*user)) {
        return Reply::Refusal(kForbidden, "the object is not this user's");
    }
    const Result<fs::path> file = context.store.Object(key);
    if (form.Get("Bucket") != context.site.bucket || !file || !FileExists(*file)) return NoSuchObject();

    // The content type in the request picks the form of the reply: for these media a URL that
    // lasts 15 minutes, otherwise the file's whole content.
    if (ComesByTemporaryUrl(form.Get("Content-Type"))) return Enciphered(context, TemporaryUrl(context, key));
    const Result<Bytes> content = ReadFile(*file);
    return content ? Enciphered(context, AsText(*content)) : Reply::Refusal(kServerError, content.Failure().message);
}

Reply ListTheme(const Context& context, const Fields& form) {
    return ListPictures(context, form, "Themes", form.Get("App"));
}

Reply ListThumbnails(const Context& context, const Fields& form) {
    return ListPictures(context, form, "Thumbnails", form.Get("ContentName"));
}

Reply ReadMarkers(const Context& context, const Fields& form) {
    const std::vector<std::string> pieces = Split(form.Get("val"), ",");
    if (pieces.size() != 2) return Reply::Refusal(kBadRequest, "expected a user and a content");
    // Markers that the user has recorded hide the default ones, which are published with the
    // scenario.
    for (const std::string_view user : {std::string_view(pieces[0]), kDefaultMarkerUser}) {
        const Result<fs::path> file = context.store.Markers(user, pieces[1]);
        if (file && FileExists(*file)) return Reply::Text(ReadTextFile(*file).ValueOr(""));
    }
    return {};
}

Reply RecordMarkers(const Context& context, const Fields& form) {
    const std::vector<std::string> pieces = Split(form.Get("val"), ",");
    if (pieces.size() < 3) return Reply::Refusal(kBadRequest, "expected a user, a content and times");
    const Result<fs::path> file = context.store.Markers(pieces[0], pieces[1]);
    if (!file) return Reply::Refusal(kBadRequest, file.Failure().message);
    // From "ann,care/s1,500,1200" the text "500,1200" is stored, replacing the user's earlier
    // markers. ReadMarkers returns it as it stands.
    const Result<> written = WriteFile(*file, Join(std::span(pieces).subspan(2), ","));
    return written ? Reply::Text("ok") : Reply::Refusal(kServerError, written.Failure().message);
}

Reply ServeFile(const Context& context, std::string_view route, std::string_view path, const Fields& query) {
    if (route == kProbeRoute) return Reply::Text("ok");
    if (route == kLanRoute) return ServeLanFile(context, path);
    if (route == kServiceRoute) return FileAt(SafePath(context.store.Service(), path, PathForm::Relative));
    if (route != kObjectRoute && route != kBucketRoute) return NoSuchObject();

    // The bucket route goes by the path alone and serves only streams; the object route needs the
    // signature that TemporaryUrl made for this same key.
    const bool allowed = route == kBucketRoute ? IsStream(path) : GrantsAccess(context, path, query);
    return allowed ? FileAt(context.store.Object(path)) : Reply::Refusal(kForbidden, "access denied or expired");
}

}  // namespace orvale::cloud

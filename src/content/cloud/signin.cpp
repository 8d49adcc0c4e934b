/*
 * Signs a user in to the cloud and leads them to the input scene. SigninCall drives the whole
 * path: RequestSignin posts the account, TakeSigninReply keeps the token and name, and
 * DeriveClassroomKey makes the key, after which `isIdToken` turns true. Then the account is
 * stored, the theme and catalogue are loaded, and ReadyToInputScene runs beside the wait for a
 * training mode. The routines share the connection's account members, and `keyGeneration` sorts
 * out derivations that overlap.
 */
#include "content/cloud/s3_connection.h"
#include "content/cloud/scenario_list.h"
#include "content/cloud/url_branch.h"
#include "content/neighbours.h"
#include "content/records/record_limits.h"
#include "content/resources/resource_manager.h"
#include "content/storage/marker_file.h"
#include "content/storage/path_caller.h"
#include "content/theme/initializer.h"
#include "content/theme/texture_ref.h"
#include "engine/scenes/scene_names.h"
#include "engine/settings/settings.h"
#include "platform/crypto/base64.h"
#include "platform/device/background_jobs.h"
#include "platform/http/http_client.h"
#include "platform/store/key_value_store.h"
#include "platform/store/protected_storage.h"
#include "runtime/core/log.h"
#include "runtime/core/numbers.h"
#include "runtime/scene/waits.h"

namespace orvale {
namespace {

constexpr std::chrono::seconds kSigninTimeout{10};
constexpr double kSecondsBeforeReady = 3;
constexpr double kSecondsBeforeSelfMode = 1;

struct SigninReply {
    std::string IdToken;
    std::string UserName;
    int expiresIn = 0;
};

// It gives no reason for a failure, because a parser's message may quote the token.
std::optional<SigninReply> ReadSigninReply(std::string_view body) {
    // A body that is not Base64 becomes empty text and so an empty map. The lookups then give
    // empty fields, which the check below refuses.
    auto result = S3Connection::DictionaryConversionFromJson(S3Connection::KeyLessDecode(body).ValueOr({}));
    // The conversion turns numbers into text, so 3600 and "3600" are both accepted.
    const std::optional<int> seconds = ParseInt(result["ExpiresIn"]);
    SigninReply reply{.IdToken = result["IdToken"], .UserName = result["UserName"], .expiresIn = seconds.value_or(0)};
    if (!seconds || reply.IdToken.empty() || reply.UserName.empty()) return std::nullopt;
    return reply;
}

void SetInQdEdition(bool& flag) {
    if (Settings::Get().isQD) flag = true;
}

Routine LoadTheme() {
    TextureRef::Get().Initilize();
    Log::Debug("テーマ初期化の待機");
    // Start must be set before waiting, since a Completed left from an earlier sign-in would end
    // the wait at once.
    Initializer::Instance()->currentProcess = Initializer::InitProcess::Start;
    co_await Until([] { return Initializer::Instance()->currentProcess == Initializer::InitProcess::Completed; });
}

// In group training one frame's end is enough. Otherwise the routine also waits until the mode is
// no longer Before, however long that takes.
Routine WaitForTrainingMode() {
    using enum Constants::ClientTrainingMode;
    const bool inGroup = Settings::Get().TrainingMode == Group;
    if (inGroup) Log::Debug("集合研修モード：待機シーンの再読み込み");
    co_await EndOfFrame();
    if (inGroup) co_return;
    co_await Until([] { return Settings::Get().TrainingMode != Before; });
    Log::Debug("待機シーンの再読み込み：{}", NameOf(Settings::Get().TrainingMode));
}

}  // namespace

std::string S3Connection::KeyLessEncode(std::string_view str) {
    return EncodeBase64(AsBytes(str));
}

Result<std::string> S3Connection::KeyLessDecode(std::string_view str) {
    const Result<Bytes> bytes = DecodeBase64(str);
    if (!bytes) return bytes.Failure();
    return std::string(AsText(*bytes));
}

std::map<std::string, std::string> S3Connection::DictionaryConversionFromJson(std::string_view json) {
    const Json object = ParseJson(json).ValueOr({});
    std::map<std::string, std::string> result;
    if (!object.is_object()) return result;
    // Members that are neither text nor number, such as booleans, null, arrays and objects, are
    // left out. Text is stored without its quotes.
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (member->is_string()) result[member.key()] = member->get<std::string>();
        if (member->is_number()) result[member.key()] = member->dump();
    }
    return result;
}

// The parameters are taken by value because SigninCall passes `userID` and `userPass` themselves,
// which are overwritten here. The result is read from `isIdToken`, which RequestSignin sets as its
// last step but one.
RoutineOf<bool> S3Connection::Signin(std::string email, std::string pass) {
    Log::Debug("Signin内:{}", email);
    isIdToken = false;
    userID = std::move(email);
    userPass = std::move(pass);
    co_await StartRoutine(RequestSignin());
    co_return isIdToken;
}

void S3Connection::SignOut() {
    for (std::string* text : {&userID, &userPass, &userName, &idToken}) text->clear();
    classroomKey = {};
    // A derivation still on its worker now holds an older number, so its key is dropped instead of
    // filling the one just cleared.
    ++keyGeneration;
    isIdToken = false;
}

Routine S3Connection::DeriveClassroomKey(std::string account, std::string password) {
    // If one derivation takes number 1 and another then takes 2, the first finds 2 when it
    // finishes and discards its key, whichever of them ends first.
    const int generation = ++keyGeneration;
    AccountKey key =
        co_await Service<BackgroundJobs>().Run([account = std::move(account), password = std::move(password)] {
            return AccountKey::Derive(account, password);
        });
    if (generation == keyGeneration) classroomKey = key;
}

// The fields are sent as Base64. The key is derived from `userName`, which TakeSigninReply has by
// then set to the cloud's name, not from the name that was typed.
Routine S3Connection::RequestSignin() {
    const HttpFields form = {{"UserID", KeyLessEncode(userID)}, {"UserPass", KeyLessEncode(userPass)}};
    if (!TakeSigninReply(co_await Service<HttpClient>().PostForm(
            URLBranch::GetUserTest(), form, {.timeout = kSigninTimeout, .bodyLimit = RecordLimits::kSigninReply}))) {
        co_return;
    }
    // The sign-in counts once the key is there, so that whatever follows it may join the account's classroom.
    co_await DeriveClassroomKey(userName, userPass);
    isIdToken = true;
    SetInQdEdition(isSigninSuccess);
}

// A connection error sets no flag, any other failed request sets `isGetAccountFailure`, and an
// unusable reply sets `isAuthenticationFailure`. The account members change only after the whole
// reply has been accepted.
bool S3Connection::TakeSigninReply(const HttpResponse& response) {
    if (!response.Succeeded()) {
        Log::Info("Sign-in: {}", response.error);
        if (response.outcome != HttpOutcome::ConnectionError) SetInQdEdition(isGetAccountFailure);
        return false;
    }
    const std::optional<SigninReply> reply = ReadSigninReply(response.body);
    if (!reply) {
        Log::Info("Sign-in: the reply is unreadable, or lacks the token or the user");
        SetInQdEdition(isAuthenticationFailure);
        return false;
    }
    idToken = reply->IdToken;
    expiresIn = reply->expiresIn;
    userID = userName = reply->UserName;
    return true;
}

Routine S3Connection::SigninCall() {
    if (!co_await Signin(userID, userPass)) {
        neighbours::ShowSigninPanel("【サインインに失敗】");
        co_return;
    }
    neighbours::ShowSigninPanel("サインイン終了");
    StoreAccount();

    co_await LoadTheme();
    // The outcome is not looked at: the next line reads whatever list file is there, so one from
    // an earlier sign-in can serve after a failed fetch.
    co_await GetS3ScenarioList();
    ReadScenarioList();
    Log::Debug("リソースチェック待機");
    co_await neighbours::CheckLocalContent();

    // Started, not awaited, so that its delays and its change to self mode run while the next line
    // waits for the mode to change.
    StartRoutine(ReadyToInputScene());
    co_await WaitForTrainingMode();
    Scenes().Load(SceneNames::kInput);
}

// After a cloud sign-in, `userID` is the name the cloud gave, so that is what gets stored. A
// password that cannot be stored is only logged, and the sign-in goes on.
void S3Connection::StoreAccount() const {
    KeyValueStore& store = Service<KeyValueStore>();
    store.SetString(kUserIdKey, userID);
    store.Save();
    if (const Result<> stored = Service<ProtectedStorage>().Set(kPasswordKey, userPass); !stored) {
        Log::Warning("The password was not stored: {}", stored.Failure().message);
    }
}

Routine S3Connection::ReadyToInputScene() {
    // Asked once and remembered, so that the begin and finish calls stay paired across the wait.
    const bool overLan = neighbours::SignsInOverLan();
    if (overLan) neighbours::BeginLanSignin();
    ResourceManager::CreateFolder(UserMarkerFolder().ValueOr(PathCaller::ContentsMarkerPath()));
    Log::Debug("待機シーンへの移行");
    co_await Seconds(kSecondsBeforeReady);
    if (overLan) {
        neighbours::FinishLanSignin();
        // Without a token, the stored list is the only one there is.
        ReadScenarioList();
        if (!ResourceManager::Get().p2pUrl.empty()) co_await neighbours::CheckLocalContent();
        co_return;
    }

    neighbours::ActivateVrCommon();
    // This adds to the earlier wait: self mode comes 3 + 1 = 4 seconds after the start, not
    // counting the time of the calls between.
    co_await Seconds(kSecondsBeforeSelfMode);
    Log::Debug("自習モードへ変更");
    neighbours::ChangeToSelfMode("自習モードです：", "右のメニューよりコンテンツを選択してください。");
    neighbours::OfferGroupTrainingAgain(kJoinOffer);
}

}  // namespace orvale

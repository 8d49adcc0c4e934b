#include "content/cloud/s3_connection.h"
#include "content/cloud/scenario_list.h"
#include "content/cloud/url_branch.h"
#include "content/neighbours.h"
#include "content/resources/resource_manager.h"
#include "content/storage/marker_file.h"
#include "content/storage/path_caller.h"
#include "content/theme/initializer.h"
#include "content/theme/texture_ref.h"
#include "engine/scenes/scene_names.h"
#include "engine/settings/settings.h"
#include "platform/crypto/base64.h"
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

    ORVALE_JSON_FIELDS(IdToken, UserName);
};

// It gives no reason for a failure, because a parser's message may quote the token.
std::optional<SigninReply> ReadSigninReply(std::string_view body) {
    const Json json = ParseJson(AsText(DecodeBase64(body).ValueOr({}))).ValueOr({});
    const auto expiry = json.find("ExpiresIn");
    if (expiry == json.end()) return std::nullopt;
    const std::optional<int> seconds = ParseInt(expiry->is_string() ? expiry->get<std::string>() : expiry->dump());

    SigninReply reply{.expiresIn = seconds.value_or(0)};
    FromJson(json, reply);
    if (!seconds || reply.IdToken.empty() || reply.UserName.empty()) return std::nullopt;
    return reply;
}

void SetInQdEdition(bool& flag) {
    if (Settings::Get().isQD) flag = true;
}

Routine LoadTheme() {
    TextureRef::Get().Initilize();
    Log::Debug("テーマ初期化の待機");
    Initializer::Instance()->currentProcess = Initializer::InitProcess::Start;
    co_await Until([] { return Initializer::Instance()->currentProcess == Initializer::InitProcess::Completed; });
}

}  // namespace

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
    isIdToken = false;
}

Routine S3Connection::RequestSignin() {
    const HttpFields form = {{"UserID", EncodeBase64(AsBytes(userID))}, {"UserPass", EncodeBase64(AsBytes(userPass))}};
    TakeSigninReply(
        co_await Service<HttpClient>().PostForm(URLBranch::GetUserTest(), form, {.timeout = kSigninTimeout}));
}

void S3Connection::TakeSigninReply(const HttpResponse& response) {
    if (!response.Succeeded()) {
        Log::Info("Sign-in: {}", response.error);
        if (response.outcome != HttpOutcome::ConnectionError) SetInQdEdition(isGetAccountFailure);
        return;
    }
    const std::optional<SigninReply> reply = ReadSigninReply(response.body);
    if (!reply) {
        Log::Info("Sign-in: the reply is unreadable, or lacks the token or the user");
        return SetInQdEdition(isAuthenticationFailure);
    }
    idToken = reply->IdToken;
    expiresIn = reply->expiresIn;
    userID = userName = reply->UserName;
    isIdToken = true;
    SetInQdEdition(isSigninSuccess);
}

Routine S3Connection::SigninCall() {
    if (!co_await Signin(userID, userPass)) {
        neighbours::ShowSigninPanel("【サインインに失敗】");
        co_return;
    }
    neighbours::ShowSigninPanel("サインイン終了");
    StoreAccount();

    co_await LoadTheme();
    co_await GetS3ScenarioList();
    ReadScenarioList();
    co_await neighbours::CheckLocalContent();

    StartRoutine(ReadyToInputScene());
    co_await EndOfFrame();
    co_await Until([] { return Settings::Get().TrainingMode != Constants::ClientTrainingMode::Before; });
    Log::Debug("待機シーンの再読み込み");
    Scenes().Load(SceneNames::kInput);
}

void S3Connection::StoreAccount() const {
    KeyValueStore& store = Service<KeyValueStore>();
    store.SetString(kUserIdKey, userID);
    store.Save();
    if (const Result<> stored = Service<ProtectedStorage>().Set(kPasswordKey, userPass); !stored) {
        Log::Warning("The password was not stored: {}", stored.Failure().message);
    }
}

Routine S3Connection::ReadyToInputScene() {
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
    co_await Seconds(kSecondsBeforeSelfMode);
    Log::Debug("自習モードへ変更");
    neighbours::ChangeToSelfMode("自習モードです：", "右のメニューよりコンテンツを選択してください。");
    neighbours::OfferGroupTrainingAgain(kJoinOffer);
}

}  // namespace orvale

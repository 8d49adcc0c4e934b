// The account manager's share of the login: from the account file to a signed-in account with its lists.

#include "accounts/account/account_data_manager.h"
#include "accounts/login/login_scene_manager.h"
#include "accounts/notices.h"
#include "content/cipher/crypto.h"
#include "content/cloud/s3_connection.h"
#include "content/storage/path_caller.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "runtime/scene/waits.h"

namespace orvale {
namespace {

constexpr double kSecondsBeforeAttempt = 4;
// For the whole run: after these, every attempt without an answer is reported at once.
constexpr int kSilentRetries = 2;

void ShowAccountFileFailure(std::string_view reason) {
    const std::string message = fmt::format("{}\n管理者にお問い合わせください", reason);
    Notices::Tell({"アカウント情報ファイルの取得に失敗しました", message}, Notices::Quit);
}

void ShowRefusal(std::string_view reason) {
    Log::Warning("トルヴァニーパック用 account.jsonで認証に失敗 - アカウント、パスワードが間違っています");
    ShowAccountFileFailure(reason);
}

void OfferRetry() {
    const auto retry = [] {
        Notices::Close();
        Accounts().SetAccountDataFromLocalFile();
    };
    const auto quit = [] {
        Notices::Close();
        Notices::Quit();
    };
    Notices::Ask("インターネット接続が必要です。",
                 "接続状態を確認して、時間をおいてから起動してください。\n\n"
                 "リトライする場合は「リトライ」を押してください。\nアプリを終了する場合は「終了」を押してください。",
                 {"リトライ", retry}, {"終了", quit});
}

// Yields whether the account is signed in; otherwise a dialog is open.
RoutineOf<bool> SignInWithRetries(JsonAccountData account) {
    S3Connection& cloud = *S3Connection::Instance();
    cloud.isGetAccountFailure = cloud.isAuthenticationFailure = cloud.isSigninSuccess = false;
    do {
        co_await Seconds(kSecondsBeforeAttempt);
        co_await cloud.Signin(account.accountName, account.password);
        if (cloud.isSigninSuccess) co_return true;
        if (cloud.isGetAccountFailure) {
            ShowRefusal("端末内のアカウント情報が正しくないです。");
            co_return false;
        }
        if (cloud.isAuthenticationFailure) {
            ShowRefusal("端末内にアカウントファイルが正しくないです。");
            co_return false;
        }
    } while (++cloud.signinCount <= kSilentRetries);
    OfferRetry();
    co_return false;
}

}  // namespace

void QD_AccountDataManager::SetAccountDataFromLocalFile() {
    const std::filesystem::path file = PathCaller::GetAccountDataPath() / "account.json";
    if (!FileExists(file)) {
        Log::Warning("トルヴァニーパック用 account.jsonの取得に失敗 - ファイルが存在しません");
        return ShowAccountFileFailure("端末内にアカウントファイルが存在しません");
    }
    if (const Result<> read = Decipher(ReadTextFile(file).ValueOr("")); !read) {
        Log::Debug("account.jsonの複合化に失敗しました :{}", read.Failure().message);
    }
    LoginScene().StartRoutine(SetupUserData());
}

Result<> QD_AccountDataManager::Decipher(std::string_view accountFile) {
    // The parser's own message might quote the file.
    const Result<JsonAccountData> stored = ReadRecord<JsonAccountData>(accountFile);
    if (!stored) return Error{"not a JSON object"};
    for (const auto field : {&JsonAccountData::accountName, &JsonAccountData::password}) {
        const Result<std::string> plain = Crypto::Decrypt((*stored).*field);
        if (!plain) return plain.Failure();
        AccountData.*field = *plain;
    }
    return {};
}

Routine QD_AccountDataManager::SetupUserData() {
    QD_LoginPanel& panel = *LoginScene().LoginPanel;
    panel.ShowSigningIn();
    if (!co_await SignInWithRetries(AccountData)) co_return;

    S3Connection& cloud = *S3Connection::Instance();
    cloud.StoreAccount();
    co_await QD_LoginSceneManager::UserLogin();
    cloud.userName = AccountData.accountName;
    panel.ShowSignedIn();
    panel.OnClickPersonNumberButton();
}

}  // namespace orvale

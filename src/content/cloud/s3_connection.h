#pragma once

#include <map>
#include <optional>
#include <string>

#include "content/cloud/object_fetch.h"
#include "platform/crypto/account_key.h"
#include "runtime/scene/singleton.h"

namespace orvale {

struct HttpResponse;

// The cloud client: who is signed in, and the fetches made in their name. Await its routines from anywhere; the
// requests themselves run on the client, so that StopCo ends them, and with them whoever waits for them.
class S3Connection : public Singleton<S3Connection> {
public:
    // Where a successful sign-in keeps the account: in the key-value store, and in the protected storage.
    static constexpr const char* kUserIdKey = "tsrk_aws_userID";
    static constexpr const char* kPasswordKey = "tsrk_aws_password";
    // The question that follows a sign-in.
    static constexpr const char* kJoinOffer =
        "集合研修に接続しますか？\n"
        "「いいえ」を選択すると、このダイアログは集合研修に接続しない限り表示されなくなります。\n\n"
        "（このダイアログ以外で集合研修に接続する場合は、左メニューの集合研修に接続ボタンを押してください）";

    // Signs in as `userID`, then loads the theme and the catalogue and reloads the input scene.
    void SigninRoot() { StartRoutine(SigninCall()); }
    // The request alone. Yields `isIdToken`.
    RoutineOf<bool> Signin(std::string email, std::string pass);
    // Forgets the account and its token.
    void SignOut();
    // Keeps `userID` and `userPass` for the next automatic sign-in.
    void StoreAccount() const;
    // The end of a sign-in, in the cloud or on the LAN. Start it on the client: it outlasts a reload of the scene.
    Routine ReadyToInputScene();
    // Derives `classroomKey` on a worker, for it is slow on purpose, and keeps it unless a sign-out or another
    // derivation came first. Await it on the client before anything needs the key.
    Routine DeriveClassroomKey(std::string account, std::string password);

    // Writes the user's list file; see ReadScenarioList. GetS3ScenarioList sets `successDL` first.
    RoutineOf<bool> GetS3ScenarioList();
    // The cloud's list for any scenario. The current scenario is left alone.
    RoutineOf<std::optional<JsonResource>> FetchResourceList(JsonScenario scenario);
    // The same, started on the client, without telling anyone of a failure and still enciphered, for a caller that
    // has many under way: it reads each reply on a worker with ReadResourceReply, and tells of each failure with
    // ErrorDownload in an order of its own. The lane keeps its requests to a few at once.
    RoutineOf<Result<std::string>> AskForResourceList(JsonScenario scenario, std::shared_ptr<HttpLane> lane);
    // Any fetch, retried in a pre-download. It yields nothing after a failure, which the user has been told of and
    // which has cleared `successDL`.
    RoutineOf<std::optional<JsonResource>> S3AccessLambda_Download(ObjectFetch fetch);
    // Brings the folder of ResourceManager's scenario up to date, and makes the record and the resource list that it
    // fetched the current ones. A failure clears `successDL`.
    Routine S3ScenarioDownload(DownloadProgress* preDl = nullptr);

    // Starts one fetch by hand. `key` ends in the file's name; `folderKind` is "ScenarioList", "CheckResource", a kind
    // folder of the current scenario, or empty for that scenario's own folder.
    static void Test_GetResourceFromS3(std::string_view key, std::string_view folderKind);

    // The Base64 in which the sign-in's fields and its reply travel.
    static std::string KeyLessEncode(std::string_view str);
    static Result<std::string> KeyLessDecode(std::string_view str);
    // The members of a flat JSON object, texts and numbers alike as text. Empty for anything else.
    static std::map<std::string, std::string> DictionaryConversionFromJson(std::string_view json);

    void StopCo() { StopRoutines(); }

    const std::string& IdToken() const { return idToken; }

    // After a successful sign-in, `userID` and `userName` both hold the name that the cloud gave.
    std::string userID;
    std::string userPass;
    std::string userName;
    int expiresIn = 0;
    // Derived from the account and its password at sign-in, in the cloud or on the LAN; it admits this device to the
    // account's classroom. Empty when nobody is signed in.
    AccountKey classroomKey;
    // False from the start of a sign-in until it succeeds.
    bool isIdToken = false;

    // Set in the QD edition only, whose login clears them. A sign-in that got no answer sets none.
    bool isSigninSuccess = false;
    bool isGetAccountFailure = false;
    bool isAuthenticationFailure = false;
    int signinCount = 0;

private:
    void OnCreate() override { GetNode().KeepAcrossScenes(); }

    Routine SigninCall();
    Routine RequestSignin();
    // Keeps the token and the name that the cloud gave; false for a failure, whose flag it sets.
    bool TakeSigninReply(const HttpResponse& response);
    RoutineOf<std::optional<JsonResource>> FetchWithRetries(ObjectFetch fetch);
    RoutineOf<Result<std::string>> AskNoting(ObjectFetch fetch, std::shared_ptr<HttpLane> lane);

    std::string idToken;
    // Tells a derivation that finishes after a sign-out, or after a later derivation, that its key is stale.
    int keyGeneration = 0;
};

// The last successful sign-in; empty before the first.
namespace SigninInfo {

inline const std::string& GetIdToken() {
    return S3Connection::Instance()->IdToken();
}
inline const std::string& GetUserName() {
    return S3Connection::Instance()->userName;
}

}  // namespace SigninInfo
}  // namespace orvale

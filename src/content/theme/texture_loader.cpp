#include "content/theme/texture_loader.h"

#include <algorithm>
#include <variant>

#include "content/cipher/crypto.h"
#include "content/cloud/s3_connection.h"
#include "content/cloud/url_branch.h"
#include "content/logs/text_log_manager.h"
#include "content/records/record_limits.h"
#include "content/resources/resource_comparison.h"
#include "content/resources/resource_files.h"
#include "content/theme/changers.h"
#include "content/theme/texture_ref.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/dialogs/dialog_const.h"
#include "engine/settings/settings.h"
#include "platform/device/background_jobs.h"
#include "platform/http/http_client.h"
#include "platform/image/image_codec.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"
#include "runtime/scene/waits.h"

namespace orvale::TextureLoader {
namespace {

constexpr std::chrono::seconds kListTimeout{20};
// Rounds that may fail for the same lasting reason before the list, or a picture, is given up.
constexpr int kRoundsBeforeLeavingOut = 3;

// Also ends when something else takes the dialog away, since the sign-in is waiting.
Routine AskToRetry(Error error) {
    Log::Info("Theme: {}", error.message);
    const Ref<Dialog> dialog = ClientDialogManager::Instance()->Open<Dialog>();
    dialog->Initialize(DialogConst::Title::CONFIRM, DialogConst::Message::FAILED_TEXTURE_DL,
                       DialogConst::ButtonText::YES, [dialog] { dialog->CloseDialog(); });
    co_await Until([dialog] { return !dialog; });
}

// Why the list could not be had. Rounds that fail alike are counted: the same status, an answer that does not
// decipher or read, an empty answer, or no whole answer at all.
struct ListFailure {
    std::string kind;
    std::string error;
};

RoutineOf<std::variant<FileListData, ListFailure>> FetchList() {
    const HttpFields form = {{"Authorization", SigninInfo::GetIdToken()},
                             {"App", ToLowerAscii(NameOf(Settings::Get().App))},
                             {"Name", SigninInfo::GetUserName()}};
    const HttpResponse response =
        co_await Service<HttpClient>().PostForm(URLBranch::GetThemeResourceUrlList(), form,
                                                {.timeout = kListTimeout, .bodyLimit = RecordLimits::kThemeListReply});
    if (response.outcome == HttpOutcome::StatusError) {
        co_return ListFailure{fmt::format("status {}", response.status), response.error};
    }
    if (!response.Succeeded()) co_return ListFailure{"no answer", response.error};
    if (response.body.empty()) co_return ListFailure{"empty", "The theme list is empty"};
    const Result<std::string> text = Crypto::Decrypt(response.body);
    if (!text) co_return ListFailure{"cipher", text.Failure().message};
    Result<FileListData> files = ReadRecord<FileListData>(*text, RecordLimits::Get().records);
    if (!files) co_return ListFailure{"record", files.Failure().message};
    co_return *std::move(files);
}

// A picture that could not be fetched.
struct PictureFailure {
    std::string name;
    std::string error;
    // The server said that the picture is not there for us, so asking again will not mend it.
    bool lasting = false;

    bool operator==(const PictureFailure&) const = default;
};

// An answer of the server, as against a network that failed. Three rounds that end in the same answer are as good as
// for ever to a trainee who is shown the dialog each time, a 5xx included; a time-out or a request to slow down is not.
bool IsLasting(const HttpResponse& response) {
    constexpr int kTimeout = 408;
    constexpr int kTooMany = 429;
    return response.outcome == HttpOutcome::StatusError && response.status != kTimeout && response.status != kTooMany;
}

// Of a theme picture as it is sent: far more than a picture of the largest size the application shows takes.
constexpr std::uint64_t kLargestPictureFile = std::uint64_t{32} << 20;

// Only a failed request is a failure: asking again would not mend a damaged picture, so that is left out.
RoutineOf<std::optional<PictureFailure>> Load(FileData fileData) {
    const std::string extension = std::filesystem::path(FileNameOfUrl(fileData.url)).extension();
    if (extension != ".png" && extension != ".jpg") co_return std::nullopt;

    // The file is held whole while it is received, before the budget charges its share: it is held to that share now.
    const DecodeBudget& budget = State<DecodeBudget>();
    const std::uint64_t free = budget.Limit() - std::min(budget.Taken(), budget.Limit());
    const std::size_t bodyLimit = static_cast<std::size_t>(std::min<std::uint64_t>(free, kLargestPictureFile));
    HttpResponse response = co_await Service<HttpClient>().Get(fileData.url, {.bodyLimit = bodyLimit});
    if (!response.Succeeded()) co_return PictureFailure{fileData.name, response.error, IsLasting(response)};
    Result<BudgetedImage> picture =
        co_await Service<BackgroundJobs>().Run([file = std::move(response.body), budget = State<DecodeBudget>()] {
            return DecodeImage(AsBytes(file), budget);
        });
    if (picture) {
        TextureRef::Get().SetTexture(ReplaceAll(fileData.name, extension, ""),
                                     std::make_shared<Texture>(SharePicture(*std::move(picture))));
    } else {
        Log::Warning("Theme picture {}: {}", fileData.name, picture.Failure().message);
        TextLogManager::WriteTextLog(
            fmt::format("[注意　] テーマ画像を読み込めないため除外 : 画像=[{}]", fileData.name));
    }
    co_return std::nullopt;
}

struct StoppedWalk {
    std::size_t at = 0;
    PictureFailure failure;
};

RoutineOf<std::optional<StoppedWalk>> LoadUntilFailure(std::vector<FileData> fileDataList, std::size_t first) {
    for (std::size_t at = first; at < fileDataList.size(); ++at) {
        if (std::optional<PictureFailure> failed = co_await Load(fileDataList[at])) {
            co_return StoppedWalk{at, *std::move(failed)};
        }
    }
    co_return std::nullopt;
}

void NoteLeftOut(const std::vector<std::string>& names) {
    if (names.empty()) return;
    TextLogManager::WriteTextLog(
        fmt::format("[注意　] テーマ画像を取得できないため除外 : 画像=[{}]", Join(names, ",")));
}

}  // namespace

// The sign-in waits for the theme, so a list that fails round after round for the same reason gives way to the
// application's own pictures; the trainee is asked first, in case the network mends.
RoutineOf<std::vector<FileData>> GetUrlList() {
    std::string previous;
    int sameRounds = 0;
    while (true) {
        std::variant<FileListData, ListFailure> answer = co_await FetchList();
        if (auto* files = std::get_if<FileListData>(&answer)) co_return std::move(files->list);
        const ListFailure& failure = std::get<ListFailure>(answer);
        sameRounds = failure.kind == previous ? sameRounds + 1 : 1;
        previous = failure.kind;
        if (sameRounds >= kRoundsBeforeLeavingOut) {
            Log::Warning("Theme list given up: {}", failure.error);
            TextLogManager::WriteTextLog(
                fmt::format("[注意　] テーマ一覧を取得できないため標準テーマを使用 : 理由=[{}]", failure.kind));
            co_return std::vector<FileData>{};
        }
        co_await AskToRetry(Error{failure.error});
    }
}

// A picture that the server keeps refusing would lock the sign-in for good, so after a few rounds that end at it the
// walk goes on without it, and the interface keeps its own picture there. A network failure is always asked about.
Routine LoadAll(std::vector<FileData> fileDataList) {
    std::vector<std::string> leftOut;
    std::optional<PictureFailure> previous;
    int sameRounds = 0;
    std::size_t first = 0;
    while (std::optional<StoppedWalk> stopped = co_await LoadUntilFailure(fileDataList, first)) {
        const PictureFailure& failure = stopped->failure;
        sameRounds = failure.lasting && failure == previous ? sameRounds + 1 : 1;
        previous = failure;
        if (!failure.lasting || sameRounds < kRoundsBeforeLeavingOut) {
            co_await AskToRetry(Error{failure.error});
            first = 0;
            continue;
        }
        Log::Warning("Theme picture {} is left out: {}", failure.name, failure.error);
        leftOut.push_back(failure.name);
        fileDataList.erase(fileDataList.begin() + static_cast<std::ptrdiff_t>(stopped->at));
        first = stopped->at;
        previous.reset();
    }
    NoteLeftOut(leftOut);
}

void AllImageSet() {
    for (ImageChanger* changer : Scenes().FindAll<ImageChanger>(Lookup::IncludeInactive)) changer->Initialize();
    for (MaterialChanger* changer : Scenes().FindAll<MaterialChanger>(Lookup::IncludeInactive)) changer->Initialize();
}

}  // namespace orvale::TextureLoader

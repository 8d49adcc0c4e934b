#include "content/theme/texture_loader.h"

#include "content/cipher/crypto.h"
#include "content/cloud/s3_connection.h"
#include "content/cloud/url_branch.h"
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

// Also ends when something else takes the dialog away, since the sign-in is waiting.
Routine AskToRetry(Error error) {
    Log::Info("Theme: {}", error.message);
    const Ref<Dialog> dialog = ClientDialogManager::Instance()->Open<Dialog>();
    dialog->Initialize(DialogConst::Title::CONFIRM, DialogConst::Message::FAILED_TEXTURE_DL,
                       DialogConst::ButtonText::YES, [dialog] { dialog->CloseDialog(); });
    co_await Until([dialog] { return !dialog; });
}

RoutineOf<Result<FileListData>> FetchList() {
    const HttpFields form = {{"Authorization", SigninInfo::GetIdToken()},
                             {"App", ToLowerAscii(NameOf(Settings::Get().App))},
                             {"Name", SigninInfo::GetUserName()}};
    const HttpResponse response =
        co_await Service<HttpClient>().PostForm(URLBranch::GetThemeResourceUrlList(), form, {.timeout = kListTimeout});
    if (!response.Succeeded()) co_return Error{response.error};
    const Result<std::string> text = Crypto::Decrypt(response.body);
    co_return text ? ReadRecord<FileListData>(*text) : text.Failure();
}

// Only a failed request is a failure: asking again would not mend a damaged picture, so that is left out.
RoutineOf<Result<>> Load(FileData fileData) {
    const std::string extension = std::filesystem::path(FileNameOfUrl(fileData.url)).extension();
    if (extension != ".png" && extension != ".jpg") co_return {};

    HttpResponse response = co_await Service<HttpClient>().Get(fileData.url);
    if (!response.Succeeded()) co_return Error{response.error};
    Result<BudgetedImage> picture =
        co_await Service<BackgroundJobs>().Run([file = std::move(response.body), budget = State<PictureBudget>()] {
            return DecodeImage(AsBytes(file), budget);
        });
    if (picture) {
        TextureRef::Get().SetTexture(ReplaceAll(fileData.name, extension, ""),
                                     std::make_shared<Texture>(SharePicture(*std::move(picture))));
    } else {
        Log::Warning("Theme picture {}: {}", fileData.name, picture.Failure().message);
    }
    co_return {};
}

RoutineOf<Result<>> LoadUntilFailure(std::vector<FileData> fileDataList) {
    for (const FileData& fileData : fileDataList) {
        if (const Result<> loaded = co_await Load(fileData); !loaded) co_return loaded;
    }
    co_return {};
}

}  // namespace

RoutineOf<std::vector<FileData>> GetUrlList() {
    while (true) {
        const Result<FileListData> files = co_await FetchList();
        if (files) co_return files->list;
        co_await AskToRetry(files.Failure());
    }
}

Routine LoadAll(std::vector<FileData> fileDataList) {
    while (true) {
        const Result<> loaded = co_await LoadUntilFailure(fileDataList);
        if (loaded) co_return;
        co_await AskToRetry(loaded.Failure());
    }
}

void AllImageSet() {
    for (ImageChanger* changer : Scenes().FindAll<ImageChanger>(Lookup::IncludeInactive)) changer->Initialize();
    for (MaterialChanger* changer : Scenes().FindAll<MaterialChanger>(Lookup::IncludeInactive)) changer->Initialize();
}

}  // namespace orvale::TextureLoader

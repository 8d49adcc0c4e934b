#include "tests/support/content_world.h"

#include "content/cipher/crypto.h"
#include "content/cloud/url_branch.h"
#include "content/content_services.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "platform/device/background_jobs.h"
#include "platform/http/http_client.h"
#include "platform/store/files.h"
#include "platform/store/key_value_store.h"
#include "platform/store/protected_storage.h"

namespace orvale {

ContentWorld::ContentWorld() {
    world.Provide<BackgroundJobs>(world.Queue());
    world.Provide<HttpClient>(world.Queue());
    world.Provide<KeyValueStore>(device.Path() / "settings.json");
    world.Provide<ProtectedStorage>(device.Path() / "secrets", ProtectedStorage::Backing::File);
    URLBranch::Configure({.PROD = cloud.Endpoints()});
    Crypto::Configure(cloud.Cipher());
    ClientDialogManager::Create();
    CreateContentServices(Internal(), {Card(1), Card(2)});

    runner = Node::Create("Runner").Add<Component>();
    // Routines run on this component, so it has to survive a scene change.
    runner->GetNode().KeepAcrossScenes();
}

bool ContentWorld::Download(const JsonScenario& scenario, DownloadProgress* preDl) {
    ResourceManager::Get().Select(scenario);
    // Reset first, so that a failure left by an earlier download is not taken for this one's.
    ResourceManager::Get().successDL = true;
    Finish(Client().S3ScenarioDownload(preDl));
    return ResourceManager::Get().successDL;
}

std::map<std::string, std::string> FolderContent(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Empty folders leave no trace in the result.
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = AsText(*ReadFile(entry));
    }
    return files;
}

}  // namespace orvale

/*
 * Brings a world to the point where its first scene runs. StartUp drives the steps in a fixed
 * order: platform services are provided, the configuration is copied into process-wide settings,
 * the services that outlive scenes are created, a console derives its classroom key, and then the
 * scenes are registered and the first is loaded. The steps return nothing to one another; they
 * pass results on through the world and through shared singletons, so a step moved ahead of what
 * it depends on would find missing objects or default settings.
 */
#include "app/start_up.h"

#include "accounts/services.h"
#include "app/scenes/scenes.h"
#include "catalogue/preparation/scenario_manager.h"
#include "catalogue/services.h"
#include "classroom/classroom_root.h"
#include "classroom/console/console_setup.h"
#include "classroom/network_utility.h"
#include "content/cipher/crypto.h"
#include "content/cloud/s3_connection.h"
#include "content/cloud/url_branch.h"
#include "content/content_services.h"
#include "content/logs/text_log_manager.h"
#include "content/resources/resource_manager.h"
#include "engine/common.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/graphics/graphic_manager.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/scenes/built_in_scenes.h"
#include "engine/settings/settings.h"
#include "frontend/orientation/get_orientation_camera.h"
#include "frontend/services.h"
#include "frontend/stored_signin.h"
#include "media/channel_commands.h"
#include "media/play_panel/play_controller.h"
#include "media/tracking/video_content_manager.h"
#include "platform/call/media_thread.h"
#include "platform/decode_budget.h"
#include "platform/device/asset_folder.h"
#include "platform/device/background_jobs.h"
#include "platform/device/volume_streams.h"
#include "platform/device/wall_clock.h"
#include "platform/http/http_client.h"
#include "platform/store/key_value_store.h"
#include "runtime/core/log.h"
#include "sharing/call/call_options.h"
#include "sharing/services.h"

namespace orvale {
namespace {

// The launch secrets go to the protected storage alone; the key-value store works on a file of its
// own in the same state folder.
void ProvidePlatform(World& world, const Launch& launch) {
    world.Provide<WallClock>();
    world.Provide<KeyValueStore>(launch.stateFolder / "settings.json");
    world.Provide<ProtectedStorage>(launch.stateFolder, launch.secrets);
    world.Provide<BackgroundJobs>(world.Queue());
    // Mebibytes become bytes: 256 turns into 268435456. Widening to 64 bits before the shift keeps
    // 4096 and more from overflowing.
    world.Provide<DecodeBudget>(std::uint64_t(launch.configuration.memory.picturesMib) << 20);
    world.Provide<HttpClient>(world.Queue(), std::filesystem::path(), launch.configuration.transfers.floor);
    world.Provide<MediaThread>(world.Queue());
    world.Provide<VolumeStreams>();
    world.Provide<AudioOutput>(launch.audio);
}

CallOptions OptionsOf(const Configuration::Call& call) {
    // The configured list may be shorter than two. With one entry, ice(0) is that entry and ice(1)
    // is empty text instead of a read past the end. The user and credential go with the first
    // server only.
    const auto ice = [&](std::size_t index) { return index < call.ice.size() ? call.ice[index] : ""; };
    return {.signalingUrl = call.signaling,
            .iceServer = {ice(0), call.iceUser, call.iceCredential},
            .iceServer2 = ice(1),
            .lanClassroom = call.classroom,
            .devices = call.devices};
}

void ApplyConfiguration(const Configuration& configuration) {
    Settings& settings = Settings::Get();
    // Any environment other than Dev counts as production, and below any role other than
    // Controller counts as a client.
    const bool development = configuration.environment == Configuration::Environment::Dev;
    settings.Env = development ? Constants::ENV::DEV : Constants::ENV::PROD;
    settings.App =
        configuration.role == Configuration::Role::Controller ? Constants::App::Control : Constants::App::Client;
    Crypto::Configure(configuration.cipher);
    // The limit is configured in mebibytes and kept in bytes, so 50 becomes 52428800.
    TextLogManager::SetDailyLimit(std::uint64_t(configuration.storage.textLogMib) << 20);
    URLBranch::Configure(configuration.cloud);
    ResourceManager::Get().notice = configuration.notice;
    // The whole object is assigned, here and for the other settings below, so a member that is not
    // named falls back to its default and does not keep an earlier value.
    FrontEndSettings::Get() = {.signinProbe = configuration.probes.signin,
                               .watchdogProbe = configuration.probes.watchdog,
                               .debugKeyword = configuration.debugKeyword};
    CallOptions::Get() = OptionsOf(configuration.call);
    CatalogueSettings::Get() = {.statusFetches = configuration.transfers.statusFetches,
                                .cancelAfterSeconds = static_cast<double>(configuration.transfers.cancelAfterSeconds)};
    RecordLimits::Get() = configuration.limits;
    // The room and LAN values are both copied whichever transport is chosen. Any transport other
    // than Lan selects Room.
    ClassroomSettings::Get() = {
        .transport = configuration.transport == Configuration::Transport::Lan ? Transport::Lan : Transport::Room,
        .roomService = {.url = configuration.room.url},
        .appId = configuration.room.appId,
        .lanPort = configuration.lan.port,
        .contentPort = configuration.lan.contentPort,
        .discovery = configuration.lan.discovery,
        .lanAccount = configuration.lan.account,
        .admission = configuration.lan.admission,
        .package = configuration.package,
        .applications = configuration.applications};
}

// The scenario's layers stay off until a scenario is prepared.
void CreateEngine() {
    // The factory belongs to the engine's shared instance; the media commands have to be added
    // from outside, and this happens before the content and catalogue services are created.
    RegisterChannelCommands(*Common::Instance().CommandFactory);
    InnerResourceManager::Instance().builtIn = BuiltInAssets::Read(AssetFolder());
    Scenes().SetFinder(FindBuiltInScene);
    GraphicManager::ChangeEnabled(false);
}

// Each may use those before it.
void CreatePersistentServices(const Launch& launch) {
    CreateEngine();
    GetOrientationCamera::Create();
    ClientDialogManager::Create();
    CreateContentServices(launch.StorageRoot(), launch.configuration.storage.cards);
    CreateCatalogueServices();
    VideoContentManager::Create();
    // The right side runs first, so the play controller is created before its self-study area is
    // handed to the scenario manager. The manager is used without a null check and must exist by
    // now.
    ScenarioManager::Instance()->selfVideoControlOnOff = PlayController::Create().SelfStudyArea();
    CreateClassroomRoot();
    CreateFrontEndServices();
    CreateSharingServices();
    CreateRecordServices();
    // Other editions run without the course services, so code that looks them up has to cope with
    // their absence.
    if (launch.configuration.edition == Configuration::Edition::Qd) CreateCourseServices();
}

// The console signs in nowhere: its classroom key comes from its account and the password in its protected storage,
// which it does not keep. Without both, it asks for them on its screen before it hosts anyone.
void SignInConsole(const Configuration& configuration) {
    if (configuration.role != Configuration::Role::Controller) return;
    const std::string account = PC::ConsoleAccount();
    std::string password = StoredSignin::LoadLanPassword();
    if (!account.empty() && !password.empty()) {
        // The connection is used without a null check, which is why this runs after the persistent
        // services are created.
        S3Connection::Instance()->classroomKey = AccountKey::Derive(account, password);
    } else {
        // One missing half is enough to end up here, because the derivation needs both. Start-up
        // carries on and the classroom key is left as it was.
        Log::Info("The console has no on-premises account and password yet: it asks for them before it hosts");
    }
    std::fill(password.begin(), password.end(), '\0');
}

}  // namespace

void StartUp(World& world, const Launch& launch) {
    // Provided first, so whatever is created from here on can find the configuration in the world.
    world.Provide<Configuration>(launch.configuration);
    ProvidePlatform(world, launch);
    ApplyConfiguration(launch.configuration);
    CreatePersistentServices(launch);
    SignInConsole(launch.configuration);
    RegisterScenes(world.GetScenes(), launch);
    // Loading comes last: the scene must already be registered, and it may use any service set up
    // above.
    world.GetScenes().Load(FirstScene(launch));
}

}  // namespace orvale

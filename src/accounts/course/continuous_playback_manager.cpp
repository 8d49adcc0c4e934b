/*
 * Runs a trainee's course as a state machine driven by status. On a step, OnStep either passes a
 * finished state on to its successor or sets WAIT and starts the work, and the end of that work
 * sets the state that moves things on. A lesson is fetched and downloaded, each of its contents is
 * loaded into a holder in innerResources, and the contents are then played from those holders.
 * When the next content belongs to another lesson, the play is counted and the course is left.
 * After a failed load status stays at WAIT and a dialog leads on.
 */
#include "accounts/course/continuous_playback_manager.h"

#include "accounts/account/account_data_manager.h"
#include "accounts/cloud_post.h"
#include "accounts/course/pack_scenario_manager.h"
#include "accounts/notices.h"
#include "catalogue/neighbours.h"
#include "catalogue/preparation/scenario_manager.h"
#include "classroom/network_utility.h"
#include "classroom/scenario_stage.h"
#include "content/cloud/s3_connection.h"
#include "content/logs/send_log.h"
#include "content/logs/text_log_manager.h"
#include "content/records/record_limits.h"
#include "content/records/write_time.h"
#include "content/storage/scenario_folder.h"
#include "engine/common.h"
#include "engine/graphics/graphic_manager.h"
#include "engine/plot/plot_manager.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/scenes/scene_frame.h"
#include "engine/ui/ui_manager.h"
#include "media/tracking/video_content_manager.h"
#include "platform/device/background_jobs.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

using Manager = ContinuousPlaybackManager;

// The states that only lead on to another.
constexpr std::pair<std::string_view, std::string_view> kSuccessors[] = {
    {Manager::GET_LESSON_AFTER, Manager::DL_LESSON},
    {Manager::DL_LESSON_AFTER, Manager::SET_LESSON},
    {Manager::SET_LESSON_AFTER, Manager::GET_NEXT_CONTENT},
    {Manager::GET_NEXT_CONTENT_AFTER, Manager::CHECK_CONTINUOUS},
    {Manager::SET_CONTENT_AFTER, Manager::PLAY_START},
    {Manager::NEXT_UPDATE_AFTER, Manager::GET_NEXT_CONTENT},
};

// A reference into the shared ResourceManager, whose list can change; SetContentResources
// therefore takes its own copy.
const std::vector<JsonScenario>& Lesson() {
    return ResourceManager::Get().scenarioList.scenarios;
}

template <class... Entries>
bool AllArrived(const std::vector<Entries>&... lists) {
    // A file that isn't there has the time kNeverWritten. Empty lists pass, so a scenario without
    // movies, say, isn't held back.
    const auto arrived = [](const auto& entry) { return entry.LastWriteTime() != kNeverWritten; };
    return (std::ranges::all_of(lists, arrived) && ...);
}

// None unless the scenario's folder holds a resource list and every file of it.
RoutineOf<std::optional<JsonResource>> DownloadedResources(JsonScenario scenario) {
    const Result<std::filesystem::path> folder = ScenarioFolder(scenario);
    if (!folder) co_return std::nullopt;
    // The file is read in the background. The job holds its own copies of the path and bounds and
    // depends on nothing in this coroutine's frame.
    const Result<JsonResource> list = co_await Service<BackgroundJobs>().Run(
        [file = *folder / ScenarioLayout::kResourceList, bounds = RecordLimits::Get().ResourceLists()] {
            return ResourceManager::JsonGet<JsonResource>(file, bounds);
        });
    if (!list || !AllArrived(list->plots, list->sprites, list->textures, list->sounds, list->movies)) {
        co_return std::nullopt;
    }
    co_return *list;
}

void ShowLoadFailure(const JsonScenario& scenario) {
    const std::string message =
        "コンテンツの読み込みに失敗しました\nもう一度、ログインからやり直してください\n"
        "(繰り返し失敗する場合は、管理者へ連絡してください)\n>>>" +
        scenario.name;
    Notices::Tell({"再生準備に失敗しました", message, "確認"}, [] {
        // The holders go before the login is reloaded, so that the contents loaded before the
        // failure don't linger.
        Sequencer().DeleteInnerResource();
        Notices::ReloadLogin();
    });
}

HttpFields FlagsForm(const JsonScenario& scenario) {
    const Settings& settings = Settings::Get();
    // Without a trainee the connection's user ID stands in for the account ID. The person number
    // and the place in the course are sent only for a trainee who is inside a pack.
    const std::optional<UserDataInfo> trainee = LoggedInTrainee();
    HttpFields form = {
        {"category", ScenarioCategory::CategoryPath(scenario)},
        {"scenario_id", scenario.id},
        {"pack", settings.Pack},
        {"account_id", trainee ? std::to_string(trainee->account_id) : S3Connection::Instance()->userID}};
    if (trainee && settings.InsidePack()) {
        form.insert(form.end(),
                    {{"no", trainee->no}, {"bind_scenario", trainee->now_scenario}, {"lesson", trainee->now_lesson}});
    }
    return form;
}

}  // namespace

// Makes at most one move a step. After SET_LESSON_AFTER, for example, one step sets
// GET_NEXT_CONTENT and the following one starts its work.
void ContinuousPlaybackManager::OnStep() {
    if (status == WAIT) return;
    for (const auto& [finished, next] : kSuccessors) {
        if (status != finished) continue;
        status = next;
        return;
    }
    // WAIT has to be in place before Work runs, because some steps set the next state at once:
    // CheckContinuous may set SET_CONTENT, which a later reset would wipe out. It also keeps the
    // same work from being started twice.
    Work(std::exchange(status, WAIT));
}

// A step that isn't listed does nothing and leaves the machine in WAIT until something else sets
// status.
void ContinuousPlaybackManager::Work(std::string_view step) {
    if (step == GET_LESSON) {
        StartRoutine(PackScenarioManager::GetNextLesson());
    } else if (step == DL_LESSON) {
        StartRoutine(ScenarioManager::PackScenarioDownload(Lesson()));
    } else if (step == SET_LESSON) {
        StartRoutine(SetContentResources(Lesson()));
    } else if (step == GET_NEXT_CONTENT) {
        StartRoutine(PackScenarioManager::GetNextContent());
    } else if (step == CHECK_CONTINUOUS) {
        CheckContinuous();
    } else if (step == SET_CONTENT) {
        SetContent();
    } else if (step == PLAY_START) {
        PlayStart();
    } else if (step == NEXT_UPDATE) {
        StartRoutine(PackScenarioManager::UpdateNextContent());
    } else if (step == RETURN_LOGIN) {
        ReturnLogin();
    }
}

Routine ContinuousPlaybackManager::SetContentResources(std::vector<JsonScenario> scenarios) {
    // Holders of the previous lesson go first, so that indices start at 0 again and
    // SetInnerResourceManager can't find an old content.
    DeleteInnerResource();
    for (const JsonScenario& scenario : scenarios) {
        // Leaves without setting status, so the machine rests in WAIT until the dialog's button is
        // pressed.
        if (!co_await LoadIntoNewHolder(scenario)) co_return ShowLoadFailure(scenario);
    }
    status = SET_LESSON_AFTER;
}

RoutineOf<bool> ContinuousPlaybackManager::LoadIntoNewHolder(JsonScenario scenario) {
    const Ref<InnerResource> holder = GetNode().AddChild(scenario.id).Add<InnerResource>();
    // Taken before the holder is added, so it is the holder's own place: the third one gets 2.
    const int index = static_cast<int>(innerResources.size());
    innerResources.push_back(holder);
    holder->scenario = scenario;
    ResourceManager& current = ResourceManager::Get();
    current.Select(scenario);

    const std::optional<JsonResource> resource = co_await DownloadedResources(scenario);
    // The holder's node may have been destroyed during the wait, by DeleteInnerResource for
    // instance. The Ref then tests false and has to be checked before it is used.
    if (!resource || !holder) co_return false;
    current.resource = holder->resource = *resource;
    // Set before the loading and read after it, so that a failure noted in between counts against
    // this scenario and not an earlier one's.
    current.successDL = true;
    co_await ScenarioManager::Load(*resource, index);
    // The holder is tested again because Load is another wait. A scenario without plots has
    // nothing to play and counts as failed.
    const bool playable = current.successDL && holder && !holder->Plots().empty();
    co_return playable;
}

void ContinuousPlaybackManager::CheckContinuous() {
    const JsonScenario next = CurrentContent();
    // Compares bind and lesson only, and the content left out of the braces doesn't matter. A
    // trainee in lesson 2 of a bind goes on while the next content is in lesson 2 of that bind; at
    // lesson 3 the lesson is finished.
    if (CourseTrainee().Position().InLessonOf({next.bind, next.lesson})) {
        status = SET_CONTENT;
    } else {
        FinishLesson();
    }
}

void ContinuousPlaybackManager::FinishLesson() {
    // The counting comes before LeaveCourse, which blanks start and resets the pack that the
    // count-ups send. The daily one gets its own copy of start.
    StartRoutine(Accounts().UpdateDayPlayCount(start));
    StartRoutine(Accounts().UpdateMonthPlayCount());
    DropLesson();
    LeaveCourse();
}

void ContinuousPlaybackManager::SetContent() {
    // Without a holder for the content, status stays at WAIT and the error call takes over.
    if (!SetInnerResourceManager(CurrentContent().id)) return PackScenarioManager::ErrorGetPlayContent();
    // Set only when playback begins from the login scene. For later contents of the same run it
    // keeps the first one's place, which is what FinishLesson reports.
    if (Scenes().ActiveName() == SceneNames::kQdLogin) start = CourseTrainee().Position();
    status = SET_CONTENT_AFTER;
}

bool ContinuousPlaybackManager::SetInnerResourceManager(const std::string& id) const {
    const auto found = std::ranges::find(innerResources, id, [](const auto& holder) { return holder->scenario.id; });
    // Returns before the registry is touched, so a missing content leaves the one adopted earlier
    // in place.
    if (found == innerResources.end()) return false;

    const InnerResource& holder = **found;
    InnerResourceManager& registry = InnerResourceManager::Instance();
    registry.Adopt(holder);
    UIImageStorage& images = registry.ImageStorage();
    images.SetSprite(holder.simples, UIImageStorage::kSimple);
    images.SetSprite(holder.sliced, UIImageStorage::kSliced);
    images.SetSprite(holder.tiled, UIImageStorage::kTiled);
    images.SetImages();
    return true;
}

void ContinuousPlaybackManager::PlayStart() {
    Settings& settings = Settings::Get();
    settings.TrainingMode = Constants::ClientTrainingMode::Self;
    Common::Instance().UI->Initialize();
    neighbours::ClearStartOrder();
    PlayResourceInitialize();
    const std::string id = ResourceManager::Get().ScenarioId();
    Log::Debug("{} : {} / {}", id, NameOf(settings.Quality), NameOf(settings.PlayMode));
    Notices::Close();

    // Outside P2P the start is logged here and the video controls are shown, if there are any.
    if (!NetworkUtility::IsP2P()) {
        SendLog::Instance()->SendStart(SendLog::SELECT_SCENARIO(), {{"SELECT_SCENARIO_LOG", id}});
        if (const Ref<Node> controls = ScenarioManager::Instance()->selfVideoControlOnOff) controls->SetActive(true);
    }
    // The controls wait for markers, which a course does not fetch. Showing them has cleared the flag.
    VideoContentManager::Instance()->isMarkerChecked = true;
}

void ContinuousPlaybackManager::PlayResourceInitialize() {
    // The previous content's plots must not be reachable from this one.
    Common::Instance().Plot->Clear();
    InitializeScene::PrepareEngine();
    InitializeScene::OKFlag();
    // A run's first content comes from the login scene and has to load the play scene; the ones
    // after it find that scene open and start their plot in place.
    if (InPlayScene()) {
        Common::Instance().Plot->StartScenario();
    } else {
        Scenes().Load(PlayScene::SceneName);
    }
}

void ContinuousPlaybackManager::ReturnLogin() {
    // Frees the lesson before the trainee's place is rewound. Unlike FinishLesson this counts no
    // play.
    DropLesson();
    StartRoutine(PackScenarioManager::ForceUpdateNextContent(PackScenarioManager::Forced::Rewind));
}

bool ContinuousPlaybackManager::GetCommandFlag(const std::string& commandId) const {
    const std::vector<std::string>& ids = commandFlag.commandIds;
    // An unknown ID gives an index equal to the size, which the test below turns into false. The
    // lists may differ in length: with three IDs and two flags, the third ID has index 2 and is
    // false as well.
    const auto index = static_cast<std::size_t>(std::ranges::find(ids, commandId) - ids.begin());
    return index < ids.size() && index < commandFlag.flags.size() && commandFlag.flags[index];
}

Routine ContinuousPlaybackManager::GetContentResultFlags() {
    const JsonScenario scenario = CurrentContent();
    const HttpResponse response = co_await PostToCloud(URLBranch::GetQuestionData(), FlagsForm(scenario),
                                                       {.bodyLimit = RecordLimits::kCourseReply});
    // Flags are optional for a content. A failure is only logged, and status moves on either way,
    // or the course would stop here.
    if (const Result<JsonCommandFlagList> flags = ReadReply<JsonCommandFlagList>(response)) {
        commandFlag = *flags;
    } else {
        TextLogManager::WriteTextLog(fmt::format(
            "[注意　] 取得すべきフラグが存在しない、もしくは取得失敗 : 取得先コンテンツ=[{}{}] : エラー=[{}]",
            ScenarioCategory::CategoryPath(scenario), scenario.id, flags.Failure().message));
    }
    status = GET_NEXT_CONTENT_AFTER;
}

void ContinuousPlaybackManager::DeleteInnerResource() {
    // The list is emptied before the nodes are destroyed, so nobody can reach a dying holder
    // through innerResources.
    for (const Ref<InnerResource>& holder : std::exchange(innerResources, {})) holder->GetNode().Destroy();
}

void ContinuousPlaybackManager::DropLesson() {
    // The holders and the selection go before the scenario's resources are released, and drawing
    // is then switched off.
    DeleteInnerResource();
    ResourceManager::Get().Deselect();
    ReleaseScenarioResources();
    GraphicManager::ChangeEnabled(false);
}

void ContinuousPlaybackManager::LeaveCourse() {
    // Blanked so that the next course can't report this one's starting place.
    start = {};
    Settings& settings = Settings::Get();
    settings.Pack = Settings::kNoPack;
    settings.TrainingMode = Constants::ClientTrainingMode::Before;
    Notices::ReloadLogin();
}

void AbandonCourse(std::string_view message) {
    // Only sets the state, and the next OnStep calls ReturnLogin. That also works while the
    // machine is in WAIT.
    Notices::Announce("", message, [] { Sequencer().status = ContinuousPlaybackManager::RETURN_LOGIN; });
}

}  // namespace orvale

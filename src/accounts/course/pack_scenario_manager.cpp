#include "accounts/course/pack_scenario_manager.h"

#include "accounts/account/account_data_manager.h"
#include "accounts/cloud_post.h"
#include "accounts/course/continuous_playback_manager.h"
#include "accounts/notices.h"
#include "accounts/records/examination_manager.h"
#include "accounts/records/study_records.h"
#include "content/cloud/url_branch.h"
#include "content/logs/text_log_manager.h"
#include "content/records/record_limits.h"
#include "content/resources/resource_manager.h"
#include "content/storage/path_caller.h"
#include "platform/device/background_jobs.h"
#include "platform/store/safe_path.h"
#include "runtime/core/pieces.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

using Status = ContinuousPlaybackManager;

const std::string& ChosenPack() {
    return Settings::Get().Pack;
}

// "account_id" is the account's number on this endpoint, and its name on the other.
Request<HttpResponse> Exchange(std::string responseKind) {
    const UserDataInfo trainee = CourseTrainee();
    return PostToCloud(URLBranch::ExchangeNextContents(),
                       {{"account_id", std::to_string(trainee.account_id)},
                        {"no", trainee.no},
                        {"responseKind", std::move(responseKind)},
                        {"pack", ChosenPack()}},
                       {.bodyLimit = RecordLimits::kCourseReply});
}

Request<HttpResponse> Update(const HttpFields& fields) {
    HttpFields form = {{"account_id", Accounts().AccountData.accountName}, {"no", Accounts().personNumber}};
    form.insert(form.end(), fields.begin(), fields.end());
    return PostToCloud(URLBranch::UpdateNextContents(), form, {.bodyLimit = RecordLimits::kCourseReply});
}

Request<HttpResponse> ReportPassed(const CoursePosition& passed, HttpFields::value_type lastField) {
    return Update({{"played_content", passed.content},
                   {"play_lesson", passed.lesson},
                   {"play_bind_scenario", passed.bind},
                   {"pack", ChosenPack()},
                   std::move(lastField)});
}

Request<HttpResponse> ForcePosition(const CoursePosition& position) {
    return Update({{"force_bind", position.bind},
                   {"force_lesson", position.lesson},
                   {"force_content", position.content},
                   {"force_update", "true"},
                   {"pack", ChosenPack()}});
}

Request<HttpResponse> UpdateUcon(const CoursePosition& position) {
    return ReportPassed(position, {"ucon", "true"});
}

Routine UpdateProgress() {
    return ProgressUpdate::StatusUpdate(Accounts().AccountData.accountName, Accounts().personNumber);
}

// From "bind,lesson,content".
std::optional<CoursePosition> PositionIn(const HttpResponse& response) {
    const std::vector<std::string_view> parts = FirstPieces(response.body, ",", 3);
    if (!response.Succeeded() || parts.size() < 3) return std::nullopt;
    return CoursePosition{std::string(parts[0]), std::string(parts[1]), std::string(parts[2])};
}

// An update did not get through, so no rewind is tried either.
void FailUpdate(const std::string& line) {
    TextLogManager::WriteTextLog(line);
    Notices::Announce("インターネット接続が必要です。",
                      "次回再生コンテンツ更新処理に失敗しました\n問題が起きたので、ログイン画面へ戻ります\n", [] {
                          Sequencer().DropLesson();
                          Sequencer().LeaveCourse();
                      });
}

void FailCheck() {
    TextLogManager::WriteTextLog(fmt::format("[エラー] 工事中コンテンツチェック処理に失敗 : No=[{}] : パック=[{}]",
                                             CourseTrainee().no, ChosenPack()));
    AbandonCourse("再生コンテンツのチェックに失敗しました。\n再生開始できない為、ログイン画面へ戻ります。");
}

Result<std::filesystem::path> DownloadedRecordFile(const JsonScenario& reply) {
    const Result<std::filesystem::path> folder = SafePath(
        PathCaller::GetScenarioDownloadPath(), reply.category + ReplaceAll(reply.content, "/", ""), PathForm::Relative);
    return folder ? SafePath(*folder, reply.id + ".json") : folder;
}

// A reply that holds only the course position is completed from the record on the device.
RoutineOf<Result<JsonScenario>> WholeRecord(JsonScenario reply) {
    if (reply.isSuccessGetS3Scenario) co_return reply;
    const Result<std::filesystem::path> file = DownloadedRecordFile(reply);
    if (!file) co_return file.Failure();
    Result<JsonScenario> record =
        co_await Service<BackgroundJobs>().Run([file = *file, bounds = RecordLimits::Get().ScenarioRecords()] {
            return ResourceManager::JsonGet<JsonScenario>(file, bounds);
        });
    if (!record) co_return record;

    const auto courseFields = [](JsonScenario& of) {
        return std::tie(of.lesson, of.content, of.category, of.bind, of.playCount, of.isSuccessGetS3Scenario);
    };
    courseFields(*record) = courseFields(reply);
    co_return record;
}

}  // namespace

UserDataInfo CourseTrainee() {
    return LoggedInTrainee().value_or(UserDataInfo{});
}

JsonScenario CurrentContent() {
    return ResourceManager::Get().scenario.value_or(JsonScenario{});
}

Routine PackScenarioManager::GetNextLesson() {
    const Result<JsonScenarioList> lesson = ReadReply<JsonScenarioList>(co_await Exchange("multiple"));
    if (!lesson) {
        TextLogManager::WriteTextLog(
            fmt::format("[エラー] 再生予定のコンテンツ群取得に失敗 : 選択パック=[{}] : エラー=[{}]", ChosenPack(),
                        lesson.Failure().message));
        co_return AbandonCourse("再生レッスンの取得に失敗しました。\n再生開始できない為、ログイン画面へ戻ります。");
    }
    ResourceManager::Get().scenarioList = *lesson;
    Sequencer().status = Status::GET_LESSON_AFTER;
}

Routine PackScenarioManager::GetNextContent() {
    const Result<JsonScenario> reply = ReadReply<JsonScenario>(co_await Exchange("single"));
    if (!reply) {
        const UserDataInfo trainee = CourseTrainee();
        TextLogManager::WriteTextLog(
            fmt::format("[エラー] 再生予定のコンテンツ取得に失敗 : No=[{}] : パック=[{}] : 取得予定コンテンツ=[{}]",
                        trainee.no, ChosenPack(), trainee.Position().Text()));
        co_return ErrorGetPlayContent();
    }
    Result<JsonScenario> content = co_await WholeRecord(*reply);
    if (!content) co_return ErrorGetPlayContent();

    if (Settings::Get().PlayMode == Constants::QualityMode::Download) content->isDownloadMovie = true;
    ResourceManager::Get().Select(*std::move(content));
    co_await Sequencer().GetContentResultFlags();
}

void PackScenarioManager::ErrorGetPlayContent() {
    AbandonCourse("再生コンテンツの取得に失敗しました。\n再生開始できない為、ログイン画面へ戻ります。");
}

Routine PackScenarioManager::UpdateNextContent() {
    if (ExaminationManager& exam = *ExaminationManager::Instance(); exam.isAnswerSheet()) {
        // After a failure the upload's dialog leads on.
        if (!co_await exam.SendResult()) co_return;
    }

    const UserDataInfo trainee = CourseTrainee();
    const JsonScenario content = CurrentContent();
    const CoursePosition played{trainee.now_scenario, trainee.now_lesson, content.id};
    const HttpResponse response = co_await ReportPassed(played, {"category", ScenarioCategory::CategoryPath(content)});
    if (!response.Succeeded()) {
        co_return FailUpdate(
            fmt::format("[エラー] 次回再生コンテンツ更新処理でエラー / 連続再生中 : 選択パック=[{}] : "
                        "再生完了コンテンツ=[{}] : エラー=[{}]",
                        ChosenPack(), played.Text(), response.error));
    }
    co_await UpdateProgress();
    Sequencer().status = response.body == "true" ? Status::NEXT_UPDATE_AFTER : Status::RETURN_LOGIN;
}

RoutineOf<bool> PackScenarioManager::ForceUpdateNextContent(Forced reason) {
    const CoursePosition position = std::exchange(Sequencer().start, {});
    if (!position.Complete()) {
        Notices::ReloadLogin();
        co_return false;
    }
    const HttpResponse response = co_await ForcePosition(position);
    if (!response.Succeeded()) {
        FailUpdate(
            fmt::format("[エラー] 次回再生コンテンツ更新処理でエラー / 巻き戻し処理 : 選択パック=[{}] : "
                        "巻き戻し先コンテンツ=[{}] : エラー=[{}]",
                        ChosenPack(), position.Text(), response.error));
        co_return false;
    }
    co_await UpdateProgress();
    if (reason == Forced::Rewind) {
        Sequencer().LeaveCourse();
    } else {
        co_await Accounts().SetUserDataList();
    }
    co_return true;
}

RoutineOf<bool> PackScenarioManager::CheckUcon() {
    const std::optional<CoursePosition> parked = PositionIn(co_await Exchange("ucon"));
    if (!parked) {
        FailCheck();
        co_return false;
    }
    const std::optional<CoursePosition> beyond = co_await WalkFrom(*parked);
    if (!beyond) co_return false;
    if (beyond->bind == CoursePosition::kUnderConstruction) co_return true;

    Sequencer().start = *beyond;
    if (!co_await ForceUpdateNextContent(Forced::PastConstruction)) co_return false;
    Accounts().LogInTrainee();
    co_return true;
}

RoutineOf<std::optional<CoursePosition>> PackScenarioManager::WalkFrom(CoursePosition parked) {
    for (std::vector<CoursePosition> walked{parked};;) {
        const HttpResponse response = co_await UpdateUcon(walked.back());
        if (!response.Succeeded()) {
            FailUpdate(fmt::format("[エラー] 工事中コンテンツの置き換え処理に失敗 : 選択パック=[{}] : エラー=[{}]",
                                   ChosenPack(), response.error));
            Notices::ReloadLogin();
            co_return std::nullopt;
        }
        const std::optional<CoursePosition> next = PositionIn(response);
        if (!next) co_return walked.size() > 1 ? walked.back() : CoursePosition{};
        if (!next->InLessonOf(parked)) co_return next;
        if (std::ranges::find(walked, *next) != walked.end()) {
            FailCheck();
            co_return std::nullopt;
        }
        walked.push_back(*next);
    }
}

}  // namespace orvale

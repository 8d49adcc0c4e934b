#include "tools/cloud/gateway/training_gateway.h"

#include "platform/device/wall_clock.h"
#include "runtime/core/numbers.h"
#include "tools/cloud/gateway/course.h"

namespace orvale::cloud {
namespace {

constexpr std::string_view kCountUp = "2";
constexpr std::string_view kMaintenance = "maintenance";

Reply Unknown(std::string_view what) {
    return Reply::Refusal(kNotFound, DumpJson({{"errorMsg", fmt::format("unknown {}", what)}}));
}

Reply JsonReply(const Json& json) {
    return Reply::Text(DumpJson(json));
}

std::string Day(const DateTime& time) {
    return fmt::format("{:04}-{:02}-{:02}", time.year, time.month, time.day);
}

std::string Today(const Context& context) {
    return Day(WallClock::ToLocal(context.now));
}

std::string FirstOfMonth(const Context& context, int monthsAhead = 0) {
    const DateTime now = WallClock::ToLocal(context.now);
    const int month = now.month - 1 + monthsAhead;
    return Day({.year = now.year + month / 12, .month = month % 12 + 1});
}

Account* AccountNamed(const Context& context, const std::string& name) {
    return FindBy(context.site.accounts, &Account::name, name);
}

Trainee* TraineeOf(Account* account, const std::string& no) {
    return account ? FindBy(account->trainees, &Trainee::no, no) : nullptr;
}

std::optional<Course> CourseOf(Account* account, const std::string& no, const std::string& packName) {
    Trainee* trainee = TraineeOf(account, no);
    const Pack* pack = trainee ? FindBy(account->packs, &Pack::name, packName) : nullptr;
    return pack ? Course::Of(*trainee, *pack) : std::nullopt;
}

Json DescribeTrainee(const Context& context, Account& account, Trainee& trainee, const Pack& pack) {
    const std::optional<Course> course = Course::Of(trainee, pack);
    return {{"pid", &trainee - account.trainees.data() + 1},
            {"account_id", account.id},
            {"no", trainee.no},
            {"age", 0},
            {"gender", 0},
            {"drive_old", 0},
            {"work_type", 0},
            {"learning_rank", "none"},
            {"progress", course ? course->Percent() : 0},
            {"learning", trainee.played.size()},
            {"day_play_count", trainee.day.In(Today(context))},
            {"date", (trainee.day.period.empty() ? Day({}) : trainee.day.period) + "T00:00:00"},
            {"now_scenario", course ? course->Current().ShownBind() : ""},
            {"now_lesson", course ? course->Current().lesson->name : ""},
            {"now_content", course ? course->Current().content : ""},
            {"name", trainee.name},
            {"mail", ""}};
}

// A content that is not in the bucket, as one under construction may not be, gets a bare record.
JsonScenario DescribeContent(const Context& context, const Course& course, const Course::Step& step) {
    JsonScenario scenario = context.store.FindScenario(step.content).value_or(JsonScenario{.id = step.content});
    scenario.isSuccessGetS3Scenario = true;
    scenario.playCount = course.TimesPlayed(step.content);
    scenario.lesson = step.lesson->name;
    scenario.content = step.content;
    scenario.category = ScenarioCategory::CategoryPath(scenario);
    scenario.bind = step.ShownBind();
    return scenario;
}

Reply PositionReply(std::string_view bind, const Course::Step& step) {
    return Reply::Text(fmt::format("{},{},{}", bind, step.lesson->name, step.content));
}

// Within a lesson the true bind is named, for a device walks on only while bind and lesson stay the same.
Reply StepOver(Course& course, const Fields& form) {
    if (!course.MoveTo(form.Get("play_bind_scenario"), form.Get("play_lesson"), form.Get("played_content"))) {
        return Unknown("position");
    }
    const Lesson* left = course.Current().lesson;
    course.Advance();
    const Course::Step& next = course.Current();
    return PositionReply(next.lesson == left ? left->bind : next.ShownBind(), next);
}

Reply ReportContent(Course& course, const Fields& form) {
    const Course::Step& step = course.Current();
    if (step.content != form.Get("played_content") || step.lesson->name != form.Get("play_lesson")) {
        return Reply::Text("false");
    }
    course.Complete();
    return Reply::Text("true");
}

}  // namespace

Reply SelectAccount(const Context& context, const Fields& form) {
    if (context.site.maintenance) return Reply::Text(std::string(kMaintenance));
    Account* account = AccountNamed(context, form.Get("Key"));
    if (!account) return Unknown("account");
    if (account->packs.empty()) return Reply::Text("zero pack");

    const Json record = {{"pid", account->id},
                         {"account", account->name},
                         {"lineup", "standard"},
                         {"day_limit", account->dayLimit},
                         {"month_limit", account->monthLimit},
                         {"corporate", account->name},
                         {"pack", account->freeMode ? 2 : 1}};
    Json packs = Json::array();
    for (const Pack& pack : account->packs) {
        packs.push_back({{"id", packs.size() + 1}, {"pack_name", pack.name}, {"pack_jp", pack.label}});
    }
    const Pack* chosen = FindBy(account->packs, &Pack::name, form.Get("Pn"));
    Json trainees = Json::array();
    for (Trainee& trainee : account->trainees) {
        trainees.push_back(DescribeTrainee(context, *account, trainee, chosen ? *chosen : account->packs.front()));
    }
    return JsonReply(Json::array({record, packs, trainees}));
}

Reply DailyLimit(const Context& context, const Fields& form) {
    Account* account = AccountNamed(context, form.Get("Key"));
    Trainee* trainee = TraineeOf(account, form.Get("No"));
    if (!trainee) return Unknown("trainee");

    if (form.Get("Ty") == kCountUp) {
        trainee->day.Add(Today(context));
        const std::string start = fmt::format("{}/{}/{}", form.Get("bind"), form.Get("lesson"), form.Get("content"));
        return JsonReply({{"day_play_count", trainee->day.plays}, {"inserted_history", start}});
    }
    const int plays = trainee->day.In(Today(context));
    return JsonReply(
        {{"isReachLimit", plays >= account->dayLimit}, {"playcount", plays}, {"lastPlayDate", trainee->day.period}});
}

Reply MonthlyLimit(const Context& context, const Fields& form) {
    Account* account = AccountNamed(context, form.Get("Key"));
    if (!account) return Unknown("account");

    const std::string month = FirstOfMonth(context);
    if (form.Get("Ty") == kCountUp) {
        const bool newPeriod = account->month.period != month;
        account->month.Add(month);
        return JsonReply(
            {{"month_play_count", account->month.plays}, {"isReseted", newPeriod}, {"preUpdateDate", month}});
    }
    const int plays = account->month.In(month);
    return JsonReply({{"isReachLimit", plays >= account->monthLimit},
                      {"playcount", plays},
                      {"preUpdateDate", month},
                      {"nextUpdateDate", FirstOfMonth(context, 1)}});
}

Reply ExchangeNextContents(const Context& context, const Fields& form) {
    Account* account = FindBy(context.site.accounts, &Account::id, ParseInt(form.Get("account_id")).value_or(-1));
    const std::optional<Course> course = CourseOf(account, form.Get("no"), form.Get("pack"));
    if (!course) return Unknown("course");

    const Course::Step& step = course->Current();
    const std::string kind = form.Get("responseKind");
    if (kind == "single") return Reply::Text(WriteRecord(DescribeContent(context, *course, step)));
    if (kind == "ucon") return PositionReply(step.lesson->bind, step);
    if (kind != "multiple") return Unknown("responseKind");

    JsonScenarioList list;
    for (const std::string& content : step.lesson->contents) {
        list.scenarios.push_back(DescribeContent(context, *course, {step.lesson, content}));
    }
    return Reply::Text(WriteRecord(list));
}

Reply UpdateNextContents(const Context& context, const Fields& form) {
    auto course = CourseOf(AccountNamed(context, form.Get("account_id")), form.Get("no"), form.Get("pack"));
    if (!course) return Unknown("course");

    if (form.Get("ucon") == "true") return StepOver(*course, form);
    if (form.Get("force_update") != "true") return ReportContent(*course, form);
    const bool moved = course->MoveTo(form.Get("force_bind"), form.Get("force_lesson"), form.Get("force_content"));
    return moved ? Reply::Text("true") : Unknown("position");
}

Reply ContentsProgress(const Context& context, const Fields& form) {
    const auto course = CourseOf(AccountNamed(context, form.Get("Key")), form.Get("No"), form.Get("Pn"));
    return course ? JsonReply({{"progress", course->Percent()}}) : Unknown("course");
}

Reply RefreshDestination(const Context& context, const Fields&) {
    return Reply::Text(context.site.maintenance ? std::string(kMaintenance) : "ok");
}

Reply StoreAnswer(const Context& context, const Fields& form) {
    const Mark mark{.examinee = form.Get("accountName") + '/' + form.Get("userName"),
                    .content = form.Get("exam_content"),
                    .question = form.Get("question_num"),
                    .full = ParseFloat(form.Get("point")) == ParseFloat(form.Get("max_point"))};
    std::erase_if(context.site.marks, [&](const Mark& earlier) {
        return earlier.examinee == mark.examinee && earlier.content == mark.content &&
               earlier.question == mark.question;
    });
    context.site.marks.push_back(mark);

    const std::optional<int> exam = ParseInt(form.Get("exam_count"));
    return Reply::Text(std::to_string(exam ? *exam : ++context.site.exams));
}

Reply CommandFlags(const Context& context, const Fields& form) {
    const std::string examinee = form.Get("account_id") + '/' + form.Get("no");
    Json reply = {{"commandIds", Json::array()}, {"flags", Json::array()}};
    for (const Mark& mark : context.site.marks) {
        if (mark.examinee != examinee || mark.content != form.Get("scenario_id")) continue;
        reply["commandIds"].push_back('q' + mark.question);
        reply["flags"].push_back(mark.full);
    }
    return JsonReply(reply);
}

}  // namespace orvale::cloud

#pragma once

#include <compare>
#include <string>

#include "engine/settings/settings.h"
#include "runtime/core/json_record.h"

// The records of a corporate account. Their fields are named as the cloud's keys.
namespace orvale {

// The person number of whoever uses free mode.
inline constexpr const char* kFreeModeNumber = "A0";

// A place in a course pack.
struct CoursePosition {
    // The bind of a position whose content is not finished yet.
    static constexpr const char* kUnderConstruction = "UCON_bind_file";

    bool Complete() const { return !bind.empty() && !lesson.empty() && !content.empty(); }
    bool InLessonOf(const CoursePosition& other) const { return bind == other.bind && lesson == other.lesson; }
    std::string Text() const { return bind + "/" + lesson + "/" + content; }
    bool operator==(const CoursePosition&) const = default;

    std::string bind;
    std::string lesson;
    std::string content;
};

// The device's account file, where both values are enciphered.
struct JsonAccountData {
    std::string accountName;
    std::string password;

    ORVALE_JSON_FIELDS(accountName, password);
};

struct AccountUserDataInfo {
    int pid = 0;
    std::string account;
    std::string lineup;
    int day_limit = 0;
    int month_limit = 0;
    std::string corporate;
    Constants::Pack pack = Constants::Pack::notFreeMode;

    ORVALE_JSON_FIELDS(pid, account, lineup, day_limit, month_limit, corporate, pack);
};

struct PackDataInfo {
    static constexpr const char* kSelfStudyLabel = "自習モード";

    bool IsSelfStudy() const { return pack_jp == kSelfStudyLabel || pack_name == Settings::kSelfStudyPack; }
    const std::string& Label() const { return pack_jp.empty() ? pack_name : pack_jp; }

    int id = 0;
    std::string pack_name;
    std::string pack_jp;

    ORVALE_JSON_FIELDS(id, pack_name, pack_jp);
};

// A trainee.
struct UserDataInfo {
    CoursePosition Position() const { return {now_scenario, now_lesson, now_content}; }

    int pid = 0;
    int account_id = 0;
    // The person number: a letter and a digit.
    std::string no;
    int age = 0;
    int gender = 0;
    int drive_old = 0;
    int work_type = 0;
    std::string learning_rank;
    int progress = 0;
    int learning = 0;
    int day_play_count = 0;
    std::string date;
    std::string now_scenario;
    std::string now_lesson;
    std::string now_content;
    std::string name;
    std::string mail;

    ORVALE_JSON_FIELDS(pid, account_id, no, age, gender, drive_old, work_type, learning_rank, progress, learning,
                       day_play_count, date, now_scenario, now_lesson, now_content, name, mail);
};

}  // namespace orvale

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/cipher/payload_cipher.h"
#include "runtime/core/json_record.h"

// What the stand-in knows besides the bucket's files: its keys, its accounts and how far their trainees have come.
namespace orvale::cloud {

struct Lesson {
    std::string bind;
    std::string name;
    // Scenario ids, in play order.
    std::vector<std::string> contents;
    bool underConstruction = false;

    ORVALE_JSON_FIELDS(bind, name, contents, underConstruction);
};

// A course. Its first lesson follows its last, and a run ends only where the lesson changes, so it needs two.
struct Pack {
    std::string name;
    std::string label;
    std::vector<Lesson> lessons;

    ORVALE_JSON_FIELDS(name, label, lessons);
};

struct Progress {
    std::string pack;
    // Counts through the contents of all the pack's lessons.
    int position = 0;

    ORVALE_JSON_FIELDS(pack, position);
};

// The plays within one day or month.
struct PlayCount {
    // The period's first day, as "2026-03-05".
    std::string period;
    int plays = 0;

    int In(std::string_view current) const { return period == current ? plays : 0; }
    void Add(const std::string& current) { *this = {current, In(current) + 1}; }

    ORVALE_JSON_FIELDS(period, plays);
};

struct Trainee {
    std::string no;
    std::string name;
    std::vector<Progress> progress;
    // A scenario id for each content that was reported.
    std::vector<std::string> played;
    PlayCount day;

    // 0 until it is first set.
    int& PositionIn(const std::string& pack);

    ORVALE_JSON_FIELDS(no, name, progress, played, day);
};

struct Account {
    // The trainees' "account_id".
    int id = 0;
    std::string name;
    // Under the payload cipher.
    std::string password;
    int dayLimit = 3;
    int monthLimit = 100;
    bool freeMode = true;
    std::vector<Pack> packs;
    std::vector<Trainee> trainees;
    PlayCount month;

    ORVALE_JSON_FIELDS(id, name, password, dayLimit, monthLimit, freeMode, packs, trainees, month);
};

// Whether the latest answer to a question earned all its points.
struct Mark {
    std::string examinee;
    std::string content;
    std::string question;
    bool full = false;

    ORVALE_JSON_FIELDS(examinee, content, question, full);
};

struct Site {
    std::string bucket = "orvale-stand-in";
    // The payload cipher's.
    std::string key;
    std::string iv;
    // Signs tokens and temporary URLs; devices never learn it.
    std::string secret;
    bool maintenance = false;
    std::vector<Account> accounts;
    int exams = 0;
    std::vector<Mark> marks;

    // Reads the folder's site, or makes one with fresh keys.
    static Result<Site> Open(const std::filesystem::path& folder);
    Result<> Save(const std::filesystem::path& folder) const;

    PayloadCipher Cipher() const { return *PayloadCipher::Create(key, iv); }
    // Adds the account, or gives the one of that name this password.
    Account& Enrol(const std::string& name, std::string_view password);

    ORVALE_JSON_FIELDS(bucket, key, iv, secret, maintenance, accounts, exams, marks);
};

// The first item whose `field` equals `value`, or null.
template <class Items, class Field, class Value>
auto* FindBy(Items& items, Field field, const Value& value) {
    const auto found = std::ranges::find(items, value, field);
    return found == items.end() ? nullptr : &*found;
}

}  // namespace orvale::cloud

#include "accounts/account/flat_replies.h"

#include "runtime/core/log.h"
#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

enum class ValueEnd { AtColon, AtComma };

Result<FlatObject> CutIntoPairs(std::string_view text, std::string_view dropped, ValueEnd end) {
    FlatObject map;
    for (std::string piece : Split(text, ",")) {
        std::erase_if(piece, [dropped](char letter) { return dropped.find(letter) != std::string_view::npos; });
        Log::Debug("part : {}", piece);
        const std::size_t colon = piece.find(':');
        if (colon == std::string::npos) return Fail("\"{}\" has no value", piece);
        const std::string key = piece.substr(0, colon);
        if (map.Contains(key)) return Fail("\"{}\" is given twice", key);
        const std::string rest = piece.substr(colon + 1);
        map.Set(key, end == ValueEnd::AtColon ? rest.substr(0, rest.find(':')) : rest);
    }
    return map;
}

bool Take(const std::string& text, std::string& field) {
    field = text;
    return true;
}

bool Take(const std::string& text, int& field) {
    const std::optional<int> number = ParseInt(text);
    field = number.value_or(0);
    return number.has_value();
}

bool Take(const std::string& text, Constants::Pack& field) {
    const std::optional<int> number = ParseInt(text);
    field = number == 1 ? Constants::Pack::notFreeMode : Constants::Pack::haveFreeMode;
    return number.has_value();
}

template <class Record>
Result<Record> RecordFrom(const FlatObject& map) {
    Record record;
    std::vector<std::string> unreadable;
    detail::ForEachJsonField(record, [&](const std::string& key, auto& field) {
        const std::string* text = map.Find(key);
        if (!text || !Take(*text, field)) unreadable.push_back(key);
    });
    if (!unreadable.empty()) return Fail("missing or unreadable: {}", Join(unreadable, ", "));
    return record;
}

template <class Record>
std::optional<Record> ReadObject(const Result<FlatObject>& map, Result<Record> (*fromDictionary)(const FlatObject&)) {
    Result<Record> record = map ? fromDictionary(*map) : map.Failure();
    if (record) return *std::move(record);
    Log::Debug("Account reply: {}", record.Failure().message);
    return std::nullopt;
}

std::vector<PackDataInfo> ReadPacks(std::string_view text) {
    std::vector<PackDataInfo> packs;
    for (const std::string& object : Split(text, "},{")) {
        std::optional<PackDataInfo> pack = ReadObject(DictionaryConversionFromJson(object), PackDataDictionary);
        if (!pack) return {};
        packs.push_back(*std::move(pack));
    }
    return packs;
}

std::vector<UserDataInfo> ReadUsers(std::string_view text) {
    std::vector<UserDataInfo> users;
    for (const std::string& object : Split(text, "},{")) {
        std::optional<UserDataInfo> user =
            ReadObject(DictionaryConversionFromJsonUserData(object), UserDataFromDictionary);
        if (user) users.push_back(*std::move(user));
    }
    return users;
}

}  // namespace

Result<FlatObject> DictionaryConversionFromJson(std::string_view text) {
    return CutIntoPairs(text, "{}[]\"", ValueEnd::AtColon);
}

Result<FlatObject> MakeDictionaryFromResult(std::string_view result) {
    return CutIntoPairs(result, "{}\"", ValueEnd::AtComma);
}

Result<AccountUserDataInfo> AccountDataFromDictionary(const FlatObject& map) {
    return RecordFrom<AccountUserDataInfo>(map);
}

Result<PackDataInfo> PackDataDictionary(const FlatObject& map) {
    return RecordFrom<PackDataInfo>(map);
}

Result<UserDataInfo> UserDataFromDictionary(const FlatObject& map) {
    return RecordFrom<UserDataInfo>(map);
}

std::optional<AccountDataReply> ReadAccountDataReply(std::string_view text) {
    const std::vector<std::string> pieces = Split(text, "},[");
    if (pieces.size() < 2) return std::nullopt;
    const std::optional<AccountUserDataInfo> account =
        ReadObject(DictionaryConversionFromJson(pieces[0]), AccountDataFromDictionary);
    if (!account) return std::nullopt;

    const std::vector<std::string> lists = Split(pieces[1], "],[");
    return AccountDataReply{*account, ReadPacks(lists[0]), ReadUsers(lists.size() > 1 ? lists[1] : "")};
}

}  // namespace orvale

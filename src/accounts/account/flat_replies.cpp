/*
 * Turns the cloud's flat replies into records in two stages: the text is cut at its punctuation
 * into a map of keys and texts, and the map is then converted field by field into a record.
 * ReadAccountDataReply first splits the whole reply into account, packs and trainees, and sends
 * each object through both stages. Every stage reports failure by its return value, and the caller
 * decides whether that costs one entry, a list or the whole reply.
 */
#include "accounts/account/flat_replies.h"

#include "runtime/core/log.h"
#include "runtime/core/numbers.h"
#include "runtime/core/pieces.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

// What happens to further colons in a value: "time:10:30" gives "10" with AtColon and "10:30" with
// AtComma.
enum class ValueEnd { AtColon, AtComma };

// Reads a piece at a time, and stops at the first that is wrong or passes `bounds`.
Result<FlatObject> CutIntoPairs(std::string_view text, std::string_view dropped, ValueEnd end,
                                const JsonBounds& bounds) {
    FlatObject map;
    std::optional<Error> failure;
    ForEachPiece(text, ",", [&](std::string_view cut) {
        // The comma expression records the error and yields false, which ends the cutting. The
        // test comes before the insertion, so a bound of 3 admits three pairs and fails on the
        // fourth piece.
        if (map.size() >= bounds.longestList) return (failure = Error{"too many values"}), false;
        if (cut.size() > bounds.longestText) return (failure = Error{"a value is too long"}), false;
        std::string piece(cut);
        // Removes the letters wherever they stand, inside a value too, so {"id":3} becomes id:3. A
        // comma in a value has already split it by now, and the part after it fails unless it
        // holds a colon of its own.
        std::erase_if(piece, [dropped](char letter) { return dropped.find(letter) != std::string_view::npos; });
        Log::Debug("part : {}", piece);
        const std::size_t colon = piece.find(':');
        if (colon == std::string::npos) return (failure = Fail("\"{}\" has no value", piece)), false;
        const std::string key = piece.substr(0, colon);
        if (map.Contains(key)) return (failure = Fail("\"{}\" is given twice", key)), false;
        const std::string rest = piece.substr(colon + 1);
        // Without a second colon find gives npos, and substr then keeps the whole rest. An empty
        // value is accepted here; whether it will do is for Take to decide.
        map.Set(key, end == ValueEnd::AtColon ? rest.substr(0, rest.find(':')) : rest);
        return true;
    });
    if (failure) return *failure;
    return map;
}

bool Take(const std::string& text, std::string& field) {
    field = text;
    return true;
}

// The overloads are chosen by the field's type. An unreadable number leaves 0 in the field, but
// the false returned makes RecordFrom reject the whole record, so that 0 is never taken for a
// value.
bool Take(const std::string& text, int& field) {
    const std::optional<int> number = ParseInt(text);
    field = number.value_or(0);
    return number.has_value();
}

bool Take(const std::string& text, Constants::Pack& field) {
    const std::optional<int> number = ParseInt(text);
    // 1 means no free mode and every other number means free mode. Unreadable text also lands on
    // free mode, but then the return value discards the record.
    field = number == 1 ? Constants::Pack::notFreeMode : Constants::Pack::haveFreeMode;
    return number.has_value();
}

template <class Record>
Result<Record> RecordFrom(const FlatObject& map) {
    Record record;
    std::vector<std::string> unreadable;
    // Visits every field even after a failure, so that the message names all the bad keys at once.
    // Keys in the map that the record doesn't know are ignored.
    detail::ForEachJsonField(record, [&](const std::string& key, auto& field) {
        const std::string* text = map.Find(key);
        if (!text || !Take(*text, field)) unreadable.push_back(key);
    });
    if (!unreadable.empty()) return Fail("missing or unreadable: {}", Join(unreadable, ", "));
    return record;
}

template <class Record>
std::optional<Record> ReadObject(const Result<FlatObject>& map, Result<Record> (*fromDictionary)(const FlatObject&)) {
    // A failure to cut the text and a failure to convert it end in the same log line.
    Result<Record> record = map ? fromDictionary(*map) : map.Failure();
    if (record) return *std::move(record);
    Log::Debug("Account reply: {}", record.Failure().message);
    return std::nullopt;
}

// None where the list is longer than `bounds` allows.
std::optional<std::vector<PackDataInfo>> ReadPacks(std::string_view text, const JsonBounds& bounds) {
    std::vector<PackDataInfo> packs;
    // Tells a broken pack from a list that is too long, since both stop the loop early.
    bool malformed = false;
    const bool read = ForEachPiece(text, "},{", [&](std::string_view object) {
        if (packs.size() >= bounds.longestList) return false;
        std::optional<PackDataInfo> pack = ReadObject(DictionaryConversionFromJson(object, bounds), PackDataDictionary);
        // Sets the flag and returns false in one go.
        if (!pack) return !(malformed = true);
        packs.push_back(*std::move(pack));
        return true;
    });
    // Has to be tested before read, or one broken pack would cost the whole reply and not just the
    // packs.
    if (malformed) return std::vector<PackDataInfo>();
    if (!read) return std::nullopt;
    return packs;
}

std::optional<std::vector<UserDataInfo>> ReadUsers(std::string_view text, const JsonBounds& bounds) {
    std::vector<UserDataInfo> users;
    std::size_t count = 0;
    const bool read = ForEachPiece(text, "},{", [&](std::string_view object) {
        // Counts broken trainees too, as they never reach the vector. With a bound of 3 the fourth
        // piece stops the reading, however many were kept.
        if (++count > bounds.longestList) return false;
        std::optional<UserDataInfo> user =
            ReadObject(DictionaryConversionFromJsonUserData(object, bounds), UserDataFromDictionary);
        if (user) users.push_back(*std::move(user));
        return true;
    });
    if (!read) return std::nullopt;
    return users;
}

}  // namespace

Result<FlatObject> DictionaryConversionFromJson(std::string_view text, const JsonBounds& bounds) {
    // Square brackets are dropped as well, because splitting the reply leaves those of the
    // surrounding lists on the outer pieces.
    return CutIntoPairs(text, "{}[]\"", ValueEnd::AtColon, bounds);
}

Result<FlatObject> MakeDictionaryFromResult(std::string_view result, const JsonBounds& bounds) {
    return CutIntoPairs(result, "{}\"", ValueEnd::AtComma, bounds);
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

std::optional<AccountDataReply> ReadAccountDataReply(std::string_view text, const JsonBounds& bounds) {
    // For [{"pid":1},[{"id":2}],[{"no":"A1"}]] the first piece is [{"pid":1 and the second
    // {"id":2}],[{"no":"A1"}]]. The second is split again below into packs and trainees; the stray
    // brackets go when the pairs are cut.
    const std::vector<std::string_view> pieces = FirstPieces(text, "},[", 2);
    if (pieces.size() < 2) return std::nullopt;
    const std::optional<AccountUserDataInfo> account =
        ReadObject(DictionaryConversionFromJson(pieces[0], bounds), AccountDataFromDictionary);
    if (!account) return std::nullopt;

    const std::vector<std::string_view> lists = FirstPieces(pieces[1], "],[", 2);
    std::optional<std::vector<PackDataInfo>> packs = ReadPacks(lists[0], bounds);
    // A reply that ends after the packs is read as one without trainees and isn't refused.
    std::optional<std::vector<UserDataInfo>> users = ReadUsers(lists.size() > 1 ? lists[1] : "", bounds);
    if (!packs || !users) {
        Log::Debug("Account reply: more than {} packs or trainees", bounds.longestList);
        return std::nullopt;
    }
    return AccountDataReply{*account, *std::move(packs), *std::move(users)};
}

}  // namespace orvale

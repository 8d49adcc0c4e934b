#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/account/account_records.h"
#include "runtime/core/json_record.h"
#include "runtime/core/ordered_map.h"
#include "runtime/core/result.h"

// The account and limit endpoints answer with flat objects that look like JSON but are read by cutting the text at its
// punctuation, as the cloud expects: quotes mean nothing, and white space belongs to the key or value beside it.
namespace orvale {

using FlatObject = OrderedMap<std::string, std::string>;

// Both fail on a piece without a colon, on a key given twice, and on more pieces or a longer one than `bounds` allow.
// For the account endpoint: a value ends at its first colon.
Result<FlatObject> DictionaryConversionFromJson(std::string_view text, const JsonBounds& bounds = {});
inline Result<FlatObject> DictionaryConversionFromJsonUserData(std::string_view text, const JsonBounds& bounds = {}) {
    return DictionaryConversionFromJson(text, bounds);
}
// For the limit endpoints: a value may hold colons.
Result<FlatObject> MakeDictionaryFromResult(std::string_view result, const JsonBounds& bounds = {});

// These fail on a missing key, and on a value that is not the number it should be.
Result<AccountUserDataInfo> AccountDataFromDictionary(const FlatObject& map);
Result<PackDataInfo> PackDataDictionary(const FlatObject& map);
Result<UserDataInfo> UserDataFromDictionary(const FlatObject& map);

struct AccountDataReply {
    AccountUserDataInfo account;
    std::vector<PackDataInfo> packs;
    std::vector<UserDataInfo> users;
};

// "[account,[packs],[trainees]]"; none without a readable account, or with more packs or trainees than `bounds` allow.
// A malformed pack leaves the pack list empty, and a malformed trainee is dropped.
std::optional<AccountDataReply> ReadAccountDataReply(std::string_view text, const JsonBounds& bounds = {});

}  // namespace orvale

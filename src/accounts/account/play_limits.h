#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "accounts/account/flat_replies.h"
#include "platform/http/http_messages.h"
#include "runtime/scene/component.h"

// The cloud counts finished lessons and decides when a limit is reached; the device only asks and counts up. After a
// failed request a routine never ends: a dialog says so, and its button quits.
namespace orvale {

struct PlayCount {
    bool isReachLimit = false;
    int playcount = 0;
};

struct DailyPlayCount : PlayCount {
    std::string lastPlayDate;
};

struct MonthlyPlayCount : PlayCount {
    // The starts of this period and of the next.
    std::string preUpdateDate;
    std::string nextUpdateDate;
};

class PlayCountSelect : public Component {
public:
    static bool NotEmpty(std::string_view str) { return !str.empty(); }

    // The cloud's own, from the last reply.
    std::string errorMsg;

protected:
    // Empty when it is unreadable.
    FlatObject ReadReply(const HttpResponse& response);
};

// A trainee's plays in a day.
class DailyPlayCountSelect : public PlayCountSelect {
public:
    enum class SQLTYPE { select = 1, insert = 2 };

    Routine GetPlayCountData(std::string account, std::string no);
    // `start` is where the finished run began.
    Routine UpdatePlayCount(std::string account, std::string no, CoursePosition start);

    // None until a select has had a readable reply.
    std::optional<DailyPlayCount> playCountData;
};

// An account's plays in a month.
class MonthlyPlayCountSelect : public PlayCountSelect {
public:
    enum class SQLTYPE { select = 1, update = 2 };

    Routine GetPlayCountData(std::string account);
    Routine UpdatePlayCount(std::string account);

    // None until a select has had a readable reply.
    std::optional<MonthlyPlayCount> playCountData;
};

}  // namespace orvale

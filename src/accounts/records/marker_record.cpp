/*
 * Reads and writes a content's pause times as one comma-separated text. ReadStart sends the user
 * and content names, and Read checks the reply, keeps it in `getValue` and has toFloatConvert fill
 * `positionTime`. SendStart goes the other way, joining names and times with ToComma, and touches
 * none of the shared state.
 */
#include "accounts/records/marker_record.h"

#include <algorithm>

#include "accounts/cloud_post.h"
#include "content/cloud/url_branch.h"
#include "content/records/record_limits.h"
#include "runtime/core/log.h"
#include "runtime/core/numbers.h"
#include "runtime/core/pieces.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr std::chrono::seconds kTimeout{20};
// A time in quotes with seven digits, an exponent and its comma takes less.
constexpr std::size_t kLongestMarker = 32;

Request<HttpResponse> PostValue(std::string url, const std::string& value, std::size_t bodyLimit) {
    return PostToCloud(std::move(url), {{"val", value}}, {.timeout = kTimeout, .bodyLimit = bodyLimit});
}

// Times come bare or in quotes: 1500 and "1500" both give 1500. An empty or unreadable piece gives
// 0, so it still takes a place in the list.
float MarkerTime(std::string_view piece) {
    if (piece.find('"') == std::string_view::npos) return piece.empty() ? 0 : ParseFloat(piece).value_or(0);
    return ParseFloat(ReplaceAll(piece, "\"", "")).value_or(0);
}

}  // namespace

RoutineOf<std::optional<std::string>> MarkerRecord::ReadStart(const std::string& userName,
                                                              const std::string& contentName) {
    // Cleared before the routine is started, so a caller that polls the flag can't take the end of
    // an earlier read for this one.
    readEnd = false;
    return StartRoutine(Read(userName + "," + contentName));
}

// A reply with more markers than a content may have fails as an unreadable one does, and so does a body longer than
// they could take, which is not received in full.
RoutineOf<std::optional<std::string>> MarkerRecord::Read(std::string value) {
    const std::size_t most = RecordLimits::Get().markers;
    HttpResponse response = co_await PostValue(URLBranch::MarkerRead(), value, most * kLongestMarker);
    readEnd = true;
    if (!response.Succeeded()) {
        Log::Debug("{}", response.error);
        co_return std::nullopt;
    }
    // Three commas mean four pieces. An empty reply counts as one piece and passes whenever a
    // marker is allowed at all.
    if (const auto pieces = static_cast<std::size_t>(std::ranges::count(response.body, ',')) + 1; pieces > most) {
        Log::Debug("MarkerRead: {} markers, more than {}", pieces, most);
        co_return std::nullopt;
    }
    getValue = std::move(response.body);
    // The argument is the member that toFloatConvert may overwrite with "0". That works because it
    // doesn't look at `val` again afterwards.
    toFloatConvert(getValue);
    co_return getValue;
}

// Returns a copy of the times. For an empty reply or a bare pair of quotes that is a single 0, and
// `positionTime` isn't touched.
std::vector<float> MarkerRecord::toFloatConvert(const std::string& val) {
    if (val.empty() || val == R"("")") {
        getValue = "0";
        return {0};
    }
    positionTime.clear();
    ForEachPiece(val, ",", [&](std::string_view piece) {
        positionTime.push_back(MarkerTime(piece));
        Log::Debug("■marker {} 番目: {}", positionTime.size(), FormatFloat(positionTime.back()));
        return true;
    });
    return positionTime;
}

void MarkerRecord::SendStart(const std::string& userName, const std::string& contentName,
                             std::span<const float> markerPositions) {
    StartRoutine(Send(ToComma(userName, contentName, markerPositions)));
}

Routine MarkerRecord::Send(std::string value) {
    const HttpResponse response = co_await PostValue(URLBranch::GetMarkerRecord(), value, RecordLimits::kLoggedReply);
    if (!response.Succeeded()) co_return Log::Debug("MarkerRecord : error : {}", response.error);
    Log::Debug("MarkerRecord : result : {}", response.body);
}

// User u1 and content c7 give "u1,c7," followed by the times. Without markers the text ends at
// that second comma.
std::string MarkerRecord::ToComma(const std::string& userName, const std::string& contentName,
                                  std::span<const float> markerPositions) {
    std::vector<std::string> times;
    for (const float position : markerPositions) times.push_back(FormatFloat(position));
    return fmt::format("{},{},{}", userName, contentName, Join(times, ","));
}

}  // namespace orvale

#include "accounts/records/marker_record.h"

#include "accounts/cloud_post.h"
#include "content/cloud/url_branch.h"
#include "runtime/core/log.h"
#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr std::chrono::seconds kTimeout{20};

Request<HttpResponse> PostValue(std::string url, const std::string& value) {
    return PostToCloud(std::move(url), {{"val", value}}, {.timeout = kTimeout});
}

}  // namespace

RoutineOf<std::optional<std::string>> MarkerRecord::ReadStart(const std::string& userName,
                                                              const std::string& contentName) {
    readEnd = false;
    return StartRoutine(Read(userName + "," + contentName));
}

RoutineOf<std::optional<std::string>> MarkerRecord::Read(std::string value) {
    const HttpResponse response = co_await PostValue(URLBranch::MarkerRead(), value);
    readEnd = true;
    if (!response.Succeeded()) {
        Log::Debug("{}", response.error);
        co_return std::nullopt;
    }
    getValue = response.body;
    toFloatConvert(response.body);
    co_return getValue;
}

std::vector<float> MarkerRecord::toFloatConvert(const std::string& val) {
    if (val.empty() || val == R"("")") {
        getValue = "0";
        return {0};
    }
    positionTime.clear();
    for (const std::string& piece : Split(val, ",")) {
        positionTime.push_back(ParseFloat(ReplaceAll(piece, "\"", "")).value_or(0));
        Log::Debug("■marker {} 番目: {}", positionTime.size(), FormatFloat(positionTime.back()));
    }
    return positionTime;
}

void MarkerRecord::SendStart(const std::string& userName, const std::string& contentName,
                             std::span<const float> markerPositions) {
    StartRoutine(Send(ToComma(userName, contentName, markerPositions)));
}

Routine MarkerRecord::Send(std::string value) {
    const HttpResponse response = co_await PostValue(URLBranch::GetMarkerRecord(), value);
    if (!response.Succeeded()) co_return Log::Debug("MarkerRecord : error : {}", response.error);
    Log::Debug("MarkerRecord : result : {}", response.body);
}

std::string MarkerRecord::ToComma(const std::string& userName, const std::string& contentName,
                                  std::span<const float> markerPositions) {
    std::vector<std::string> times;
    for (const float position : markerPositions) times.push_back(FormatFloat(position));
    return fmt::format("{},{},{}", userName, contentName, Join(times, ","));
}

}  // namespace orvale

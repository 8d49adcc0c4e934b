#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/scene/singleton.h"

namespace orvale {

// The times in a content's movie, in milliseconds, at which a group may be paused. The cloud keeps them by user and
// content.
class MarkerRecord : public Singleton<MarkerRecord> {
public:
    // Starts a read. Whoever waits for it gets that read's own `getValue`, or none after a failure.
    RoutineOf<std::optional<std::string>> ReadStart(const std::string& userName, const std::string& contentName);
    void SendStart(const std::string& userName, const std::string& contentName, std::span<const float> markerPositions);

    static std::string ToComma(const std::string& userName, const std::string& contentName,
                               std::span<const float> markerPositions);
    // Also sets `positionTime` or, for a reply without markers, makes `getValue` "0". What is no number is 0.
    std::vector<float> toFloatConvert(const std::string& val);

    // False while a read runs.
    bool readEnd = false;
    // The last successful reply; the caller empties it after use.
    std::string getValue;
    std::vector<float> positionTime;

private:
    RoutineOf<std::optional<std::string>> Read(std::string value);
    static Routine Send(std::string value);
};

}  // namespace orvale

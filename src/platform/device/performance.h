#pragma once

#include <optional>

namespace orvale {

enum class Foveation { Off, Low, Medium, High, HighTop };

// Processor levels run from 0, which saves power, to 3, the fastest.
struct PerformanceLevels {
    std::optional<int> cpu;
    std::optional<int> gpu;
    std::optional<Foveation> foveation;

    bool operator==(const PerformanceLevels&) const = default;
};

// How hard the device works, reached as State<Performance>(). A device that can be told provides its own as it is
// installed; on any other, a request does nothing and the levels read as unknown.
class Performance {
public:
    virtual ~Performance() = default;

    // A level that is empty stays as it is.
    virtual void Request(const PerformanceLevels& /*wanted*/) {}
    virtual PerformanceLevels Levels() const { return {}; }
};

}  // namespace orvale

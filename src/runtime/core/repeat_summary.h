#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace orvale {

// Folds an event that an outsider can repeat into a few lines of a log. Per source, the first is told at once, and
// those that follow are told as one count at the end of each period; a source that stays quiet for a whole period
// starts afresh. Sources beyond the bound share one entry. Times are seconds on any steady clock.
class RepeatSummary {
public:
    static constexpr const char* kOtherSources = "*";

    // The source, the latest detail, and how many times it happened since the last line.
    using Tell = std::function<void(const std::string& source, const std::string& detail, int count)>;

    explicit RepeatSummary(Tell tell, double period = 60, std::size_t maxSources = 256);

    void Note(const std::string& source, const std::string& detail, double now);
    // Tells the counts whose period is over. Call it now and then, for those that nothing follows.
    void Flush(double now);

private:
    struct Entry {
        std::string source;
        std::string detail;
        double since = 0;
        int untold = 0;
    };

    Tell tell;
    double period;
    std::size_t maxSources;
    // In the order first heard, which is the order their lines come in.
    std::vector<Entry> entries;
};

}  // namespace orvale

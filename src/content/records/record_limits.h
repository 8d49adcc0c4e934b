#pragma once

#include <cstddef>

#include "runtime/core/json_record.h"
#include "runtime/scene/world.h"

namespace orvale {

// How much of each kind the records that the cloud sends may hold, and the files that are kept from them. Read on the
// main loop; a background job is given the bounds that it needs.
struct RecordLimits {
    static RecordLimits& Get() { return State<RecordLimits>(); }

    // Any record: the catalogue, a resource list, a course's answer, a key list.
    JsonBounds records;
    // A plot: its texts are what the trainee reads.
    std::size_t plotText = std::size_t{1} << 20;
    // Bytes of one plot file, as it is kept enciphered.
    std::size_t plotFile = std::size_t{32} << 20;
    // Times in one content's marker list.
    std::size_t markers = 10'000;
    // Bytes of a reply that is only written to the log: a longer one fails as a broken one does.
    static constexpr std::size_t kLoggedReply = std::size_t{64} << 10;

    JsonBounds Plots() const {
        JsonBounds plots = records;
        plots.longestText = plotText;
        return plots;
    }
};

}  // namespace orvale

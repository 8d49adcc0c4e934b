#pragma once

#include <cstddef>

#include "content/records/record_bounds.h"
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
    // Bytes of each kind of record, as it is kept in storage once deciphered: an honest catalogue comes nowhere near
    // them. A reply of more fails as a broken one does, and a stored copy of more counts as none.
    std::size_t scenarioListBytes = std::size_t{64} << 20;
    std::size_t resourceListBytes = std::size_t{1} << 20;
    std::size_t scenarioRecordBytes = std::size_t{1} << 20;
    // Bytes of the replies that are read as records as they come, unenciphered.
    static constexpr std::size_t kThemeListReply = std::size_t{1} << 20;
    static constexpr std::size_t kAccountReply = std::size_t{16} << 20;
    static constexpr std::size_t kCourseReply = std::size_t{16} << 20;
    // The sign-in reply: a user and its tokens.
    static constexpr std::size_t kSigninReply = std::size_t{1} << 20;
    // Bytes of a reply that is only written to the log: a longer one fails as a broken one does.
    static constexpr std::size_t kLoggedReply = std::size_t{64} << 10;
    // Of such a reply, what goes into the debug log.
    static constexpr std::size_t kLoggedPrefix = 512;

    RecordBounds ScenarioLists() const { return Sized(scenarioListBytes); }
    RecordBounds ResourceLists() const { return Sized(resourceListBytes); }
    RecordBounds ScenarioRecords() const { return Sized(scenarioRecordBytes); }

    // What a record of `bytes` takes as the gateway sends it: enciphered in blocks, then in base64.
    static constexpr std::size_t Enciphered(std::size_t bytes) {
        constexpr std::size_t kCipherBlock = 16;
        return (bytes + kCipherBlock) / 3 * 4 + 4;
    }

    JsonBounds Plots() const {
        JsonBounds plots = records;
        plots.longestText = plotText;
        return plots;
    }

private:
    RecordBounds Sized(std::size_t bytes) const { return {records, bytes}; }
};

}  // namespace orvale

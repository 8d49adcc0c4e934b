#pragma once

#include <filesystem>
#include <optional>

#include "content/records/record_bounds.h"
#include "content/records/resource_list.h"
#include "engine/settings/enum_names.h"
#include "runtime/core/json_record.h"

namespace orvale {

// How far the device's copy of a scenario matches its source. The names travel to the trainer.
enum class ContentStatus {
    // It has never been downloaded.
    notDL,
    // Something besides the movies differs, or the source could not be asked.
    updateDL,
    // Only the movies differ, so it is complete for playing with streamed ones.
    streamingOnlyDL,
    compDL,
};
constexpr auto NamesOf(ContentStatus) {
    using enum ContentStatus;
    return std::to_array<EnumName<ContentStatus>>(
        {{notDL, "notDL"}, {updateDL, "updateDL"}, {streamingOnlyDL, "streamingOnlyDL"}, {compDL, "compDL"}});
}

// The resource list, the plot keys and the record, which every scenario has besides the files that it lists.
inline constexpr int kFixedFileCount = 3;

struct ContentVerdict {
    ContentStatus status = ContentStatus::notDL;
    // An estimate of what a download would fetch: of a kind that has merely changed, one file is counted.
    int fileCount = kFixedFileCount;
};

// `offered` is none when the source could not be asked. It reads the disk, so it belongs in a background job. The list
// on the device is held to `bounds` as the cloud's was.
ContentVerdict CompareResources(const std::filesystem::path& scenarioFolder, const std::optional<JsonResource>& offered,
                                const RecordBounds& bounds);

}  // namespace orvale

#pragma once

#include <optional>
#include <span>
#include <vector>

#include "catalogue/downloads/content_status.h"
#include "content/records/scenario.h"
#include "runtime/ui/widgets.h"

namespace orvale {

struct ContentRow {
    JsonScenario scenario;
    std::optional<ContentStatus> status;
};

// The view of one row: a scenario's name and, when it has one, its status.
class PagerContent {
public:
    static constexpr float kHeight = 62;

    PagerContent(Node& parent, Box box);

    // Null leaves the row empty.
    void Show(const ContentRow* row) const;
    void SetContentStatus(std::optional<ContentStatus> kind) const;
    static std::string_view GetContentStatusMsg(ContentStatus kind);

private:
    Ref<Text> contentName;
    Ref<Image> statusIcon;
    Ref<Text> contentStatus;
};

// One page of the content list.
class PagerList {
public:
    static constexpr std::size_t kRowsPerPage = 6;
    static constexpr float kHeight = kRowsPerPage * PagerContent::kHeight;

    PagerList() = default;
    // Fills `area`, which is kHeight high.
    explicit PagerList(Node& area);

    // The first of the rows, as many as fit.
    void SetShowContent(std::span<const ContentRow> rows) const;

private:
    std::vector<PagerContent> shows;
};

}  // namespace orvale

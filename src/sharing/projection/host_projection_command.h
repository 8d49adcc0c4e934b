#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvale {

enum class ProjectionMode { Off, Fixed, Free };

// The trainer's word on the projection, such as "send/true/fixed/3" or "send/true/free,kind/world". Later items
// override earlier ones, and what no item names is left empty.
struct HostProjectionCommand {
    // None when an item lacks a word, or its slot is no integer. An item that is not known is passed over.
    static std::optional<HostProjectionCommand> Parse(std::string_view text);

    std::optional<ProjectionMode> mode;
    std::optional<int> slot;
    std::optional<std::string> kind;
};

}  // namespace orvale

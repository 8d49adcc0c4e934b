/*
 * Finds and replaces a media section's name by walking SDP text line by line; lines that don't
 * match pass through unchanged, line ends included.
 */
#include "platform/call/media_section_name.h"

namespace orvale {
namespace {

constexpr std::string_view kName = "a=mid:";
constexpr std::string_view kBundle = "a=group:BUNDLE";

// Compares whole words and keeps the spaces before them: with `from` 0 and `to` audio0,
// "a=group:BUNDLE 0 10" becomes "a=group:BUNDLE audio0 10".
std::string RenameInBundle(std::string_view line, std::string_view from, std::string_view to) {
    std::string renamed(kBundle);
    line.remove_prefix(kBundle.size());
    while (!line.empty()) {
        const std::size_t start = line.find_first_not_of(' ');
        // Only spaces are left; they are dropped.
        if (start == std::string_view::npos) break;
        renamed.append(line.substr(0, start));
        line.remove_prefix(start);
        const std::string_view word = line.substr(0, line.find(' '));
        renamed.append(word == from ? to : word);
        line.remove_prefix(word.size());
    }
    return renamed;
}

}  // namespace

std::string MediaSectionName(std::string_view description) {
    std::string name;
    bool found = false;
    EachDescriptionLine(description, [&](std::string_view line, std::string_view) {
        // The walk can't be stopped early, so `found` makes the first a=mid win, even one with an
        // empty name.
        if (found || !line.starts_with(kName)) return;
        name = line.substr(kName.size());
        found = true;
    });
    return name;
}

std::string RenameMediaSection(std::string_view description, std::string_view from, std::string_view to) {
    std::string renamed;
    // Room for the new name twice: in a=mid and in the group.
    renamed.reserve(description.size() + to.size() * 2);
    EachDescriptionLine(description, [&](std::string_view line, std::string_view end) {
        if (line.starts_with(kName) && line.substr(kName.size()) == from) {
            renamed.append(kName).append(to);
        } else if (line.starts_with(kBundle) && (line.size() == kBundle.size() || line[kBundle.size()] == ' ')) {
            // The space or line end required after the prefix keeps out longer words, such as
            // a=group:BUNDLEX.
            renamed.append(RenameInBundle(line, from, to));
        } else {
            renamed.append(line);
        }
        renamed.append(end);
    });
    return renamed;
}

}  // namespace orvale

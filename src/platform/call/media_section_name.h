#pragma once

#include <string>
#include <string_view>

namespace orvale {

// A peer that renegotiates on the connection that it has refuses an offer whose media section bears another name
// (a=mid) than the one that it knows, and webrtcbin names a new link's section itself. So an offer to such a peer is
// sent under the name that the peer knows, and its answer is read under webrtcbin's.

// Calls `visit` with each line of an SDP description, without its end, and with that end (CRLF, LF or none).
template <class Visit>
void EachDescriptionLine(std::string_view description, Visit visit) {
    while (!description.empty()) {
        const std::size_t feed = description.find('\n');
        std::size_t end = feed == std::string_view::npos ? description.size() : feed;
        const std::size_t next = feed == std::string_view::npos ? end : feed + 1;
        if (end > 0 && description[end - 1] == '\r') --end;
        visit(description.substr(0, end), description.substr(end, next - end));
        description.remove_prefix(next);
    }
}

// The a=mid of a description's first media section; empty when it has none.
std::string MediaSectionName(std::string_view description);

// The description with the media section named `from` named `to`, in its a=mid and in its bundle group. SDP text, whose
// lines end with CRLF or LF.
std::string RenameMediaSection(std::string_view description, std::string_view from, std::string_view to);

}  // namespace orvale

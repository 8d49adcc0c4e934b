#pragma once

#include <string_view>
#include <vector>

namespace orvale {

// Calls `take` with each piece of `text` between separators, in order, without copying any; as Split would give them,
// an empty text being one empty piece. Stops early, and returns false, where `take` returns false.
template <class Take>
bool ForEachPiece(std::string_view text, std::string_view separator, Take take) {
    for (std::size_t start = 0;;) {
        const std::size_t found = text.find(separator, start);
        const std::size_t end = found == std::string_view::npos ? text.size() : found;
        if (!take(text.substr(start, end - start))) return false;
        if (found == std::string_view::npos) return true;
        start = end + separator.size();
    }
}

// The first `count` pieces, or all where there are fewer.
inline std::vector<std::string_view> FirstPieces(std::string_view text, std::string_view separator, std::size_t count) {
    std::vector<std::string_view> pieces;
    ForEachPiece(text, separator, [&](std::string_view piece) {
        pieces.push_back(piece);
        return pieces.size() < count;
    });
    return pieces;
}

}  // namespace orvale

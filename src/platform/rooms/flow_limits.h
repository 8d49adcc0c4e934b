#pragma once

#include <cstddef>

namespace orvale {

// How many bytes may wait for one receiver before its unreliable messages are dropped, and before it is disconnected.
constexpr std::size_t kUnreliableBacklog = 256 * 1024;
constexpr std::size_t kMaxBacklog = 16 * 1024 * 1024;

// What a waiting message counts for. The overhead keeps a flood of tiny messages bounded too.
constexpr std::size_t BacklogCost(std::size_t messageSize) {
    return messageSize + 128;
}

}  // namespace orvale

#pragma once

namespace orvale {

// Returns the allocator's free pages to the system. From any thread; it may take milliseconds.
void TrimHeap();

}  // namespace orvale

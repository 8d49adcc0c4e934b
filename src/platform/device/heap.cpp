#include "platform/device/heap.h"

#include <malloc.h>

namespace orvale {

void TrimHeap() {
    // The sanitizer replaces the allocator, so the C library's is never set up, and two trims would race to do that.
#if !__has_feature(address_sanitizer)
    malloc_trim(0);
#endif
}

}  // namespace orvale

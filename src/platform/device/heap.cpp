#include "platform/device/heap.h"

#include <malloc.h>

namespace orvale {

void TrimHeap() {
    malloc_trim(0);
}

}  // namespace orvale

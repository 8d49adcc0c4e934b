/*
 * Runs the heap trim as a background job and counts the requests. The count rises before the job
 * is started, so it also includes trims that are unfinished or have failed.
 */
#include "engine/services/memory.h"

#include "platform/device/background_jobs.h"
#include "platform/device/heap.h"
#include "runtime/scene/world.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

struct Collections {
    int count = 0;
};

}  // namespace

int CollectionCount() {
    return State<Collections>().count;
}

Request<Result<>> ReleaseUnusedMemory() {
    ++State<Collections>().count;
    return Service<BackgroundJobs>().Run(TrimHeap);
}

}  // namespace orvale::inline BV::inline Tessaryn

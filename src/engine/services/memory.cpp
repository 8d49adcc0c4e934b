#include "engine/services/memory.h"

#include "platform/device/background_jobs.h"
#include "platform/device/heap.h"
#include "runtime/scene/world.h"

namespace orvale::inline BV::inline Tessaryn {

Request<Result<>> ReleaseUnusedMemory() {
    return Service<BackgroundJobs>().Run(TrimHeap);
}

}  // namespace orvale::inline BV::inline Tessaryn

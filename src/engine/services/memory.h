#pragma once

#include "runtime/core/request.h"
#include "runtime/core/result.h"

namespace orvale::inline BV::inline Tessaryn {

// Pictures and sounds are freed with their last owner; this hands the freed memory back to the system, off the main
// loop.
Request<Result<>> ReleaseUnusedMemory();
// How often that has been asked for.
int CollectionCount();

}  // namespace orvale::inline BV::inline Tessaryn

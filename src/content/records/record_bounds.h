#pragma once

#include <cstddef>

#include "runtime/core/json_record.h"

namespace orvale {

// The bounds of one kind of record, with the bytes that its whole text may take, as it arrives deciphered and as it is
// kept in storage.
struct RecordBounds : JsonBounds {
    std::size_t bytes = 0;
};

}  // namespace orvale

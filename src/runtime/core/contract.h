#pragma once

namespace orvale {

[[noreturn]] void BrokenContract(const char* condition, const char* file, int line);

}  // namespace orvale

// For faults of the program itself, in every build. A failure that input or the outside world can cause is a Result.
#define ORVALE_ASSERT(condition) ((condition) ? void() : ::orvale::BrokenContract(#condition, __FILE_NAME__, __LINE__))

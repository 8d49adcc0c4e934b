/*
 * Prints a failed assertion's place and text, then ends the process.
 */
#include "runtime/core/contract.h"

#include <fmt/format.h>

#include <cstdlib>

namespace orvale {

void BrokenContract(const char* condition, const char* file, int line) {
    fmt::print(stderr, "{}:{}: broken contract: {}\n", file, line, condition);
    // Never returns, as the declaration's [[noreturn]] requires.
    std::abort();
}

}  // namespace orvale

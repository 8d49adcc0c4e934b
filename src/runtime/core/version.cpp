/*
 * The version text is the macro ORVALE_VERSION, fixed at compile time.
 */
#include "runtime/core/version.h"

namespace orvale {

std::string_view Version() {
    return ORVALE_VERSION;
}

}  // namespace orvale

// The targets that need no set-up of their own start with the log silenced, so that a run prints only what it finds.

#include "runtime/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvale::Log::SetLevel(orvale::Log::Level::Off);
    return 0;
}

/*
 * Turns the type that SingletonBehaviour looked for in vain into an error that names it.
 */
#include "engine/extensions/singleton_behaviour.h"

#include "platform/device/type_name.h"
#include "runtime/core/log.h"

namespace orvale::inline AppExtensions {

void LogMissingInstance(const std::type_info& type) {
    Log::Error("An instance of {} is needed in the scene, but there is none.", TypeName(type));
}

}  // namespace orvale::inline AppExtensions

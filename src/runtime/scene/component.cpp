/*
 * Keeps a component's shown state in step with its own switch, its node's activity and its
 * destruction, and calls the hooks that follow from a change. Changes funnel through UpdateShown,
 * which does nothing when the state already fits.
 */
#include "runtime/scene/component.h"

#include <memory_resource>

#include "runtime/core/guarded.h"
#include "runtime/scene/node.h"
#include "runtime/scene/world.h"

namespace orvale {
namespace {

std::pmr::memory_resource& ComponentMemory() {
#if __has_feature(address_sanitizer)
    // A pool would hide a use after free.
    return *std::pmr::new_delete_resource();
#else
    // Never destroyed, so components freed during static destruction still have their pool.
    static auto& pool = *new std::pmr::synchronized_pool_resource;
    return pool;
#endif
}

}  // namespace

void* Component::operator new(std::size_t size) {
    return ComponentMemory().allocate(size);
}

void Component::operator delete(void* memory, std::size_t size) {
    ComponentMemory().deallocate(memory, size);
}

void Component::SetEnabled(bool value) {
    enabled = value;
    UpdateShown(HideReason::Deactivated);
}

void Component::Destroy() {
    World::Current().Life().Doom(*this);
}

void Component::Start(const std::shared_ptr<RoutineState>& routine) {
    if (!routine) return;
    if (withdrawn || !node->Active())
        return Log::Debug("No routine starts on \"{}\" while it is inactive", node->Name());
    routine->Start(routines);
}

// Hooks may change activity again, so each call compares with how things stand now.
void Component::UpdateShown(HideReason reason) {
    // Comes before the comparison because a disabled component is already hidden, yet its routines
    // may still be running.
    if (!node->Active()) StopRoutines();
    const bool wanted = created && enabled && !withdrawn && node->Active();
    if (wanted == shown) return;
    // Set before the hook, so a nested call from inside it sees the new state and does not repeat
    // the hook.
    shown = wanted;
    if (!shown) return Guarded("OnHidden", [&] { OnHidden(reason); });
    // A component hidden and shown again before its start is queued twice; Lifecycle::RunStarts
    // drops the second entry.
    if (!started) World::Current().Life().AwaitStart(*this);
    Guarded("OnShown", [this] { OnShown(); });
}

void Component::Withdraw(HideReason reason) {
    // Never reset: from here on the component cannot be shown or start a routine.
    withdrawn = true;
    StopRoutines();
    UpdateShown(reason);
}

void Component::Finalise() {
    // Clearing the flag first limits OnDestroy to one call and keeps Lifecycle::Condemn from
    // gathering the component again.
    if (std::exchange(created, false)) Guarded("OnDestroy", [this] { OnDestroy(); });
}

}  // namespace orvale

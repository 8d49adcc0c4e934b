/*
 * Runs chains of nested coroutines. Start enters a routine in its component's set and in the
 * scheduler's entries, then advances it at once; later passes poll the leaf's wait and resume the
 * leaf when that is over. A finished leaf hands control to its caller, while a stop halts the
 * whole chain from its root, the only link whose own status is Running.
 */
#include "runtime/scene/routine_state.h"

#include <utility>

#include "runtime/core/guarded.h"
#include "runtime/scene/world.h"

namespace orvale {

void RoutineSet::StopAll() {
    while (!running.empty()) {
        const std::shared_ptr<RoutineState> last = running.back();
        last->Stop();
    }
}

void RoutineState::Start(RoutineSet& set) {
    if (Running() || status != Status::Idle) return;
    LeaveCaller();
    status = Status::Running;
    begun = true;
    owner = &set;
    placeInOwner = set.running.size();
    set.running.push_back(shared_from_this());
    // The entry holds for this run only. A first start records 0; a stop raises the count to 1 and
    // a restart adds an entry with 1, so the old entry is dropped and cannot advance the routine
    // twice.
    World::Current().Routines().entries.push_back({weak_from_this(), stops});
    if (Wait* interrupted = Leaf().wait) interrupted->OnRestarted();
    Advance();
}

void RoutineState::Stop() {
    if (!Running()) return;
    if (caller) {
        // This halts the chain down to the leaf, so the wait there is told as well, and leaves
        // this routine Idle, ready to be started by itself.
        LeaveCaller();
    } else {
        Halt(Status::Idle);
    }
}

RoutineState& RoutineState::Root() {
    RoutineState* root = this;
    while (root->caller) root = root->caller;
    return *root;
}

RoutineState& RoutineState::Leaf() {
    RoutineState* leaf = this;
    while (leaf->callee) leaf = leaf->callee;
    return *leaf;
}

// Runs the chain until it has to wait. A loop in place of recursion, so nesting costs no stack.
void RoutineState::Advance() {
    while (status == Status::Running) {
        RoutineState& leaf = Leaf();
        // Code in the leaf may stop and restart its own routine. A frame cannot be resumed from
        // within; the outer loop carries on.
        if (leaf.executing) return;
        if (leaf.subject.Expired()) return Halt(Status::Abandoned);
        if (leaf.wait) {
            const Wait::Verdict verdict = leaf.wait->Poll();
            if (verdict == Wait::Verdict::Never) return Halt(Status::Abandoned);
            if (verdict == Wait::Verdict::Pending || status != Status::Running) return;
            leaf.wait = nullptr;
        }
        leaf.executing = true;
        leaf.frame.resume();
        leaf.executing = false;
        if (leaf.frame.done()) {
            leaf.Finish();
        } else if (leaf.wait && !leaf.Running()) {
            // A routine that stopped itself had no wait when Halt looked, so the one it began
            // afterwards is told now.
            leaf.wait->OnStopped();
        }
    }
}

void RoutineState::Finish() {
    status = Status::Done;
    if (caller) std::exchange(caller, nullptr)->callee = nullptr;
    if (exception && joins == 0) Guarded("a routine", [this] { std::rethrow_exception(exception); });
    LeaveOwner();
}

void RoutineState::Halt(Status next) {
    const bool wasRunning = std::exchange(status, next) == Status::Running;
    if (!wasRunning) return;
    for (RoutineState* link = this; link; link = link->callee) ++link->stops;
    if (Wait* interrupted = Leaf().wait) interrupted->OnStopped();
    LeaveOwner();
}

// Makes a nested routine a root of its own. Those above it will never get their answer.
void RoutineState::LeaveCaller() {
    if (!caller) return;
    const std::shared_ptr<RoutineState> root = Root().shared_from_this();
    root->Halt(Status::Abandoned);
    for (RoutineState* link = caller; link; link = link->caller) link->status = Status::Abandoned;
    std::exchange(caller, nullptr)->callee = nullptr;
}

void RoutineState::LeaveOwner() {
    if (!owner) return;
    auto& running = std::exchange(owner, nullptr)->running;
    // Removal swaps with the last: taking out place 0 of three moves the routine at place 2 there,
    // so its index must follow.
    running.back()->placeInOwner = placeInOwner;
    running[placeInOwner].swap(running.back());
    running.pop_back();
}

RoutineState::Join::~Join() {
    if (!waiter) return;
    --awaited->joins;
    if (awaited->caller == waiter) awaited->caller = nullptr;
}

void RoutineState::Join::Begin(RoutineState& suspended) {
    waiter = &suspended;
    stopsSeen = awaited->stops;
    ++awaited->joins;
    // Only the first waiter nests. Its own wait stays null, so it resumes without a poll once
    // Finish unlinks the callee.
    if (std::exchange(awaited->begun, true)) return waiter->WaitFor(*this);
    waiter->callee = awaited.get();
    awaited->caller = waiter;
}

Wait::Verdict RoutineState::Join::Poll() {
    // Comes before Done: a routine stopped and restarted may have finished since, but not in the
    // run awaited here.
    if (awaited->stops != stopsSeen) return Verdict::Never;
    if (awaited->Done()) return Verdict::Over;
    return awaited->Running() ? Verdict::Pending : Verdict::Never;
}

void RoutineState::Join::Rethrow() const {
    if (awaited && awaited->exception) std::rethrow_exception(awaited->exception);
}

void RoutineScheduler::Run(RoutinePhase phase) {
    // Counted before the loop: a wait armed at 4 is over at 5, while one armed during this pass
    // takes 5 and waits for the next.
    if (phase == RoutinePhase::EndOfFrame) ++endsOfFrame;
    for (std::size_t i = 0, count = entries.size(); i < count; ++i) {
        const std::shared_ptr<RoutineState> root = entries[i].root.lock();
        if (!root || root->stops != entries[i].stops || root->status != RoutineState::Status::Running) {
            entries[i].root.reset();
            continue;
        }
        const Wait* wait = root->Leaf().wait;
        if ((wait ? wait->Phase() : RoutinePhase::Timed) != phase) continue;
        // Only a wait's condition can throw here; asking it again would throw in every frame.
        bool advanced = false;
        Guarded("a routine's condition", [&] {
            root->Advance();
            advanced = true;
        });
        if (!advanced) root->Halt(RoutineState::Status::Abandoned);
    }
    std::erase_if(entries, [](const Entry& entry) { return entry.root.expired(); });
}

}  // namespace orvale

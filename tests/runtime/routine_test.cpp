/*
 * Runs coroutines on the components of a small world, advances it frame by frame and compares a
 * trace of what they did. Ticks leaves a letter before each wait; After leaves "!" when its wait
 * is over and "~" when its frame is released. A "~" without "!" therefore means that a waiter was
 * dropped without being resumed.
 */
#include <gmock/gmock.h>

#include "runtime/core/log.h"
#include "tests/support/test_world.h"

namespace orvale {
namespace {

// Notes when its routine's frame is released.
struct Farewell {
    std::string* trace;
    ~Farewell() { *trace += "~"; }
};

// The letters are taken by value, so they live in the coroutine's frame; a reference could dangle
// after the first wait. With "abc", a comes at the start, b and c in the next two frames, and the
// end in the third.
Routine Ticks(std::string* trace, std::string letters) {
    for (char letter : letters) {
        *trace += letter;
        co_await NextFrame();
    }
}

Routine After(std::string* trace, Routine other) {
    const Farewell farewell{trace};
    co_await other;
    *trace += "!";
}

RoutineOf<int> Throws() {
    // Waits first, so that the exception rises while a frame is running and not inside
    // StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("thrown");
}

class RoutineTest : public testing::Test {
protected:
    std::string trace;
    // Must stand before the components, since members are initialised in order and their nodes
    // need a world to be created in.
    TestWorld test;
    Component& owner = Node::Create("owner").Add<Component>();
    Component& other = Node::Create("other").Add<Component>();
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitNestedOnesToo) {
    const Routine routine = owner.StartRoutine(After(&trace, After(&trace, Ticks(&trace, "a"))));
    EXPECT_EQ(trace, "a");
    test.RunFrames();
    EXPECT_EQ(trace, "a!~!~");
    EXPECT_TRUE(routine.Done());
}

TEST_F(RoutineTest, WaitsForSecondsAndConditions) {
    test.clock.step = 0.1;
    bool ready = false;
    // The lambda takes its pointers as parameters, not captures: captures live in the closure,
    // which is gone after this statement while the coroutine goes on.
    owner.StartRoutine([](std::string* trace, bool* ready) -> Routine {
        co_await Seconds(1);
        *trace += "s";
        *trace += co_await Until([] { return false; }, 0.5) ? "held" : "t";
        *trace += co_await Until([ready] { return *ready; }) ? "u" : "late";
    }(&trace, &ready));
    // At 0.1 a frame, one second takes ten frames, so nine must not be enough.
    test.RunFrames(9);
    EXPECT_EQ(trace, "");
    test.RunFrames(1);
    EXPECT_EQ(trace, "s");
    // Five seconds pass: the wait limited to 0.5 gives up with "t", the one without a limit goes
    // on.
    test.RunFrames(50);
    ready = true;
    test.RunFrames();
    EXPECT_EQ(trace, "stu");
}

TEST_F(RoutineTest, EndsOfFrameComeInStartOrderAndOnceAFrame) {
    const auto loop = [](std::string* trace, char letter, int framesFirst) -> Routine {
        for (int i = 0; i < framesFirst; ++i) co_await NextFrame();
        for (;;) {
            co_await EndOfFrame();
            *trace += letter;
        }
    };
    // This one reaches its first end of frame a frame's wait later than b, yet comes before it, as
    // the order is that of starting.
    owner.StartRoutine(loop(&trace, 'a', 1));
    other.StartRoutine(loop(&trace, 'b', 0));
    test.RunFrames(2);
    EXPECT_EQ(trace, "abab");
}

TEST_F(RoutineTest, StopsWithItsOwnersNodeButNotWhenOnlyDisabled) {
    owner.StartRoutine(After(&trace, Ticks(&trace, "abc")));
    owner.SetEnabled(false);
    test.RunFrames();
    owner.GetNode().SetActive(false);
    EXPECT_EQ(trace, "ab~");
    // Started on an inactive node, it does not even run to its first wait, and activating the node
    // later does not revive it.
    owner.StartRoutine(Ticks(&trace, "x"));
    owner.GetNode().SetActive(true);
    test.RunFrames(3);
    EXPECT_EQ(trace, "ab~");
}

TEST_F(RoutineTest, MayStopItselfOrDestroyItsOwner) {
    Routine self;
    const auto ends = [](std::string* trace, std::function<void()> end) -> Routine {
        co_await NextFrame();
        // The routine is stopped or its owner destroyed while it runs, yet it goes on to its next
        // wait, so "a" is still written. The wait after that starts nothing.
        end();
        *trace += "a";
        co_await Ticks(trace, "never");
    };
    self = owner.StartRoutine(ends(&trace, [&] { self.Stop(); }));
    other.StartRoutine(ends(&trace, [&] { other.GetNode().DestroyNow(); }));
    test.RunFrames(3);
    EXPECT_EQ(trace, "aa");
}

TEST_F(RoutineTest, AStoppedRoutineGoesOnFromWhereItStood) {
    const Routine routine = owner.StartRoutine(After(&trace, Ticks(&trace, "abc")));
    routine.Stop();
    test.RunFrames(5);
    EXPECT_EQ(trace, "a");
    // The first start resumes at once with "b" and the second changes nothing. The routine now
    // belongs to other, so stopping the owner's routines does not touch it.
    other.StartRoutine(routine);
    other.StartRoutine(routine);
    owner.StopRoutines();
    test.RunFrames();
    EXPECT_EQ(trace, "abc");
    test.RunFrames();
    EXPECT_EQ(trace, "abc!~");
}

TEST_F(RoutineTest, StoppingCancelsTheRequestAndARestartSeesThat) {
    const Completion<std::string> completion;
    completion.OnCancel([&] {
        trace += "cancel ";
        return std::string("cancelled");
    });
    const auto fetch = [](std::string* trace, Request<std::string> request) -> Routine {
        const std::string value = co_await request;
        *trace += value;
    };
    const Routine routine = owner.StartRoutine(fetch(&trace, completion.GetRequest()));
    owner.StopRoutines();
    // The request was already settled by the value OnCancel returned, so this delivery is ignored,
    // and the restarted routine reads "cancelled" without waiting for a frame.
    completion.Deliver("too late");
    owner.StartRoutine(routine);
    EXPECT_EQ(trace, "cancel cancelled");
}

TEST_F(RoutineTest, AWaiterForAStoppedRoutineIsReleasedAndNeverResumes) {
    // The awaited routine is either started by itself beforehand or by the waiter's co_await; both
    // must behave alike.
    for (const bool nested : {false, true}) {
        trace.clear();
        const Routine awaited = Ticks(&trace, "ab");
        if (!nested) other.StartRoutine(awaited);
        owner.StartRoutine(After(&trace, awaited));
        awaited.Stop();
        // Runs the awaited routine to its end, which must not wake the waiter that was released
        // earlier.
        other.StartRoutine(awaited);
        test.RunFrames(4);
        EXPECT_EQ(trace, "a~b") << nested;
        EXPECT_TRUE(awaited.Done());
    }
}

TEST_F(RoutineTest, StoppingAWaiterLeavesAnotherOwnersRoutineRunning) {
    owner.StartRoutine(After(&trace, other.StartRoutine(Ticks(&trace, "abc"))));
    owner.StopRoutines();
    test.RunFrames(4);
    EXPECT_EQ(trace, "a~bc");
}

TEST_F(RoutineTest, AMemberRoutineEndsWithItsObjectWhoeverRunsIt) {
    struct Counter : Component {
        Routine Count() {
            // Uses a member of the component after each wait, so resuming it once the component is
            // destroyed would touch a dead object.
            for (;; ++count) co_await NextFrame();
        }
        int count = 0;
    };
    Counter& counter = Node::Create("counter").Add<Counter>();
    owner.StartRoutine(After(&trace, counter.Count()));
    counter.GetNode().Destroy();
    test.RunFrames(3);
    EXPECT_EQ(trace, "~");
}

TEST_F(RoutineTest, AnExceptionPassesToTheWaiterOrEndsItsChainAlone) {
    std::vector<std::string> logged;
    const Log::Tap tap([&](Log::Level, std::string_view line) { logged.emplace_back(line); });
    owner.StartRoutine([](std::string* trace) -> Routine {
        try {
            co_await Throws();
        } catch (const std::runtime_error&) {
            *trace += "caught";
        }
        co_await Throws();
        *trace += "never";
    }(&trace));
    std::string ticks;
    owner.StartRoutine(Ticks(&ticks, "abcd"));
    test.RunFrames(4);
    EXPECT_EQ(trace, "caught");
    EXPECT_EQ(ticks, "abcd");
    // One entry: the exception caught by the waiter is not logged, only the second, which nobody
    // catches.
    EXPECT_THAT(logged, testing::ElementsAre(testing::HasSubstr("thrown")));
}

}  // namespace
}  // namespace orvale

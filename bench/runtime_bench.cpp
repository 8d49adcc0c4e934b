/*
 * Measures how frame time grows with the number of stepping components, and how many heap
 * allocations a frame makes while routines merely wait. For the second figure the program replaces
 * the global operator new with one that counts, which therefore serves the first measurement as
 * well.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "runtime/graphics/draw_list.h"
#include "runtime/ui/widgets.h"
#include "tests/support/test_world.h"

namespace {

// One counter per thread, so allocations on other threads do not show in the figure.
thread_local std::size_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would pass for exhausted memory here.
    void* memory = std::malloc(std::max<std::size_t>(size, 1));
    if (!memory) throw std::bad_alloc();
    return memory;
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

namespace orvale {
namespace {

class Stepper : public Component {
    void OnStep() override { benchmark::DoNotOptimize(elapsed += Time().delta); }

    float elapsed = 0;
};

double MedianFrameSeconds(int components) {
    TestWorld test;
    for (int i = 0; i < components; ++i) Node::Create("stepper").Add<Stepper>();
    std::vector<double> seconds(301);
    for (double& frame : seconds) {
        const auto begun = std::chrono::steady_clock::now();
        test.RunFrames();
        frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    }
    std::ranges::sort(seconds);
    // Element 150 of 301, the exact middle; a few slow first frames do not move it.
    return seconds[seconds.size() / 2];
}

// Kinds 0 and 1 never get past their first wait during the run; kind 2 wakes twice in every frame.
Routine Idle(int kind) {
    if (kind == 0) co_await Seconds(1e6);
    if (kind == 1) co_await Until([] { return false; });
    for (;;) {
        co_await NextFrame();
        co_await EndOfFrame();
    }
}

std::size_t IdleAllocations() {
    TestWorld test;
    DrawList list;
    test.world.OnRender.Subscribe([&] { list.Collect(); });
    Node& panel = AddPanel(AddWorldCanvas(Node::Create("menu"), "canvas", 2), "panel", {{}, {800, 600}});
    Button& owner = AddButton(panel, "button", {{}, {300, 72}}, "OK");
    for (int i = 0; i < 1000; ++i) owner.StartRoutine(Idle(i % 3));
    test.RunFrames(3);

    std::size_t most = 0;
    for (int frame = 0; frame < 100; ++frame) {
        // Reset for each frame, so the result is the worst single frame, not a sum.
        allocations = 0;
        test.RunFrames();
        most = std::max(most, allocations);
    }
    return most;
}

}  // namespace
}  // namespace orvale

int main() {
    // Ten times the components: 10.00 means time strictly proportional to their number.
    fmt::print("runtime.frame_growth {:.2f}\n",
               orvale::MedianFrameSeconds(100'000) / orvale::MedianFrameSeconds(10'000));
    fmt::print("runtime.idle_allocations {}\n", orvale::IdleAllocations());
}

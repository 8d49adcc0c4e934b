#include "engine/diagnostics/memory_text.h"

#include <algorithm>

#include "engine/services/memory.h"
#include "platform/device/readings.h"
#include "runtime/scene/world.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

constexpr double kRateInterval = 0.3;

double Megabytes(std::int64_t bytes) {
    return static_cast<double>(bytes) / 1e6;
}

float FramesPerSecond(float frameTime) {
    return frameTime > 0 ? 1 / frameTime : 0;
}

}  // namespace

void MemoryText::OnStep() {
    text->SetEnabled(show);
    if (!show) return;
    if (std::exchange(lastCollectNum, CollectionCount()) != CollectionCount()) NoteCollection();
    Measure();
    text->SetText(Report());
}

void MemoryText::NoteCollection() {
    delta = Time().now - std::exchange(lastCollect, Time().now);
    lastDeltaTime = Time().delta;
    collectAlloc = allocMem;
}

void MemoryText::Measure() {
    allocMem = ResidentMemoryBytes().value_or(0);
    peakAlloc = std::max(peakAlloc, allocMem);
    if (Time().now - lastAllocSet <= kRateInterval) return;
    if (allocMem >= lastAllocMemory) allocRate = allocMem - lastAllocMemory;
    lastAllocMemory = allocMem;
    lastAllocSet = Time().now;
}

std::string MemoryText::Report() const {
    std::string report = fmt::format(
        "Currently allocated\t\t\t{:.0f}mb\n"
        "Peak allocated\t\t\t\t{:.0f}mb (last\tcollect {:.0f} mb)\n"
        "Allocation rate\t\t\t\t{:.1f}mb\n"
        "Collection frequency\t\t{:.2f}s\n"
        "Last collect delta\t\t\t{:.3f}s ({:.1f} fps)",
        Megabytes(allocMem), Megabytes(peakAlloc), Megabytes(collectAlloc), Megabytes(allocRate), delta, lastDeltaTime,
        FramesPerSecond(lastDeltaTime));
    if (showFPS) report += fmt::format("\n{:.1f} fps", FramesPerSecond(Time().delta));
    return report;
}

}  // namespace orvale::inline BV::inline Tessaryn

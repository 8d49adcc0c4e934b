#pragma once

#include <cstdint>
#include <string>

#include "runtime/ui/text.h"

namespace orvale::inline BV::inline Tessaryn {

// Shows the process's resident memory and the frame rate. A collection is a ReleaseUnusedMemory.
class MemoryText : public Component {
public:
    explicit MemoryText(Text& text) : text(text) {}

    bool show = true;
    bool showFPS = false;

private:
    void OnStep() override;
    void NoteCollection();
    void Measure();
    std::string Report() const;

    Ref<Text> text;
    int lastCollectNum = 0;
    // Seconds.
    double lastCollect = 0;
    double delta = 0;
    float lastDeltaTime = 0;
    double lastAllocSet = -9999;
    // Bytes.
    std::int64_t allocRate = 0;
    std::int64_t lastAllocMemory = 0;
    std::int64_t allocMem = 0;
    std::int64_t collectAlloc = 0;
    std::int64_t peakAlloc = 0;
};

}  // namespace orvale::inline BV::inline Tessaryn

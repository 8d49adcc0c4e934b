#pragma once

#include "runtime/core/strings.h"
#include "tests/support/child_process.h"

namespace orvale {

// An X server without a screen, exactly as large as Orvale's window, so that their coordinates are the same.
class VirtualDisplay {
public:
    // For DISPLAY.
    std::string Name() {
        server.WaitForOutput("\n");
        return ":" + std::string(Trim(server.Output()));
    }

    // Moves the real pointer or presses real keys; false when xdotool fails.
    bool Xdotool(const std::string& words) {
        return ChildProcess(Split("xdotool " + words, " "), {{"DISPLAY", Name()}}).Wait() == 0;
    }

private:
    ChildProcess server{{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset"}};
};

}  // namespace orvale

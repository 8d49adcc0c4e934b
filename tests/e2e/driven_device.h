#pragma once

#include <gtest/gtest.h>

#include "tests/support/child_process.h"

namespace orvale {

// orvale-drive as a process of its own, which runs on while the test hands it steps a few at a time.
class DrivenDevice : public ChildProcess {
public:
    DrivenDevice(const std::filesystem::path& configuration, int speed, Environment environment = {})
        : ChildProcess({BuiltProgram("orvale-drive"), "--config", configuration, "--speed", std::to_string(speed)},
                       std::move(environment)) {}

    // Returns at once; a later Do waits for these steps too.
    void Begin(const std::string& steps) { Write(steps + "\n"); }

    testing::AssertionResult Do(const std::string& steps) {
        const std::string mark = "done-" + std::to_string(++batches) + ".";
        Begin(steps + "\nsay " + mark);
        return WaitForOutput(mark) ? testing::AssertionSuccess() : testing::AssertionFailure() << Errors();
    }

private:
    int batches = 0;
};

}  // namespace orvale

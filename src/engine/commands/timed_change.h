#pragma once

#include <algorithm>

#include "engine/commands/key_value_command.h"

namespace orvale::inline BV::inline Tessaryn::Commands {

// A command that takes something to a new value, at once or evenly over a time. It stays while the change runs.
class TimedChange : public KeyValueCommand {
public:
    bool AutoDestroy() const final { return executeTime <= 0; }

protected:
    // At once for a time of 0 or less.
    void Begin(float seconds) {
        executeTime = seconds;
        if (AutoDestroy()) Apply(1);
    }
    // The progress runs up to exactly 1.
    virtual void Apply(float progress) = 0;

    void OnStep() final {
        if (AutoDestroy()) return;
        elapsedTime += Time().delta;
        Apply(std::min(elapsedTime / executeTime, 1.f));
        if (elapsedTime >= executeTime) Clear();
    }

private:
    float executeTime = 0;
    float elapsedTime = 0;
};

}  // namespace orvale::inline BV::inline Tessaryn::Commands

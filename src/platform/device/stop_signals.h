#pragma once

namespace orvale {

// Turns SIGINT and SIGTERM into a request to stop, for as long as it lives, and ignores SIGPIPE. One for a program.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool Received() const;
    // Blocks until one has been received.
    void Wait() const;
};

}  // namespace orvale

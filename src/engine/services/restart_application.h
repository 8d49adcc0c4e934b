#pragma once

#include <chrono>
#include <functional>

#include "runtime/core/result.h"
#include "runtime/scene/component.h"

namespace orvale::inline BV::inline Tessaryn {

namespace Utils {

// Ends the application and has it started again.
class RestartApplication {
public:
    using Booking = std::function<Result<>(std::chrono::milliseconds delay)>;

    // When no new run can be booked, the application logs the reason and goes on.
    static void Execute(std::chrono::milliseconds delay = std::chrono::seconds(1));

    // How this world books its next run; by default a detached start of the same program with the same arguments.
    static Booking& Booker();
};

}  // namespace Utils

// Restarts the application once a number of plots has completed.
class RestartApplicationSetting : public Component {
public:
    static constexpr int kNever = -1;

    explicit RestartApplicationSetting(int restartCount = kNever) : restartCount(restartCount) {}

private:
    void OnStart() override;

    int restartCount;
};

}  // namespace orvale::inline BV::inline Tessaryn

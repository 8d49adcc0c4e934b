#pragma once

#include <optional>
#include <string>

#include "engine/settings/constants.h"
#include "frontend/neighbours.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// The connection watchdog. From its creation to the end of the run it tests the connection every few seconds, and keeps
// Settings' `NetAccess`, the status line and the training mode in line with the result.
class ConnectCheck : public Singleton<ConnectCheck> {
public:
    // `mode` when it is one of the three, else `coppyMode`.
    static Constants::ClientTrainingMode CoppyMode(Constants::ClientTrainingMode mode,
                                                   Constants::ClientTrainingMode coppyMode);

    // Seconds between a test and its evaluation.
    double waitTime = 5;

private:
    void OnCreate() override;

    Routine ConnectCheckLoop();
    static void TestLan();
    static Routine TestCloud();

    void OnGoodTest();
    void CountGoodTest();
    void KeepInLanGroup();
    void FollowTrainingMode();

    void OnFailedTest();
    void CountFailedTest();
    void FallBackToSelfMode();

    void ShowAndRemember(neighbours::LinkStatus kind);

    // The status line as the watchdog last left it.
    std::string status;
    // The mode to go back to when the connection returns.
    std::optional<Constants::ClientTrainingMode> tempMode;
    // Failed tests since the last confirmed reconnection.
    int disconnectCount = 0;
    // When the present run of good tests after an outage began.
    std::optional<double> reconnectTime;
};

}  // namespace orvale

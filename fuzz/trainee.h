#pragma once

#include <string>

#include "runtime/core/log.h"
#include "runtime/core/strings.h"
#include "tests/support/test_application.h"

namespace orvale {

// A trainee's whole application, started once for every input, waiting for the trainer. `lan` also puts it on the LAN
// transport, listening for hosts under a key of its own.
inline TestApplication& Trainee(bool lan = false) {
    static TestApplication* application = [lan] {
        Log::SetLevel(Log::Level::Off);
        std::string configuration = OfflineConfigurationText();
        if (lan) {
            configuration =
                "transport = \"lan\"\n" + ReplaceAll(configuration, "port = 0\n", "port = 0\ndiscovery_key = 917263\n");
        }
        auto* started = new TestApplication(configuration);
        if (!started->Drive("wait-scene Deze_pre_input\nrun 0.1")) std::abort();
        return started;
    }();
    application->GetWorld().MakeCurrent();
    return *application;
}

// Frames as the application runs them, without waiting for other threads.
inline void RunFrames(TestApplication& application, int count) {
    for (int i = 0; i < count; ++i) application.GetWorld().RunFrame();
}

}  // namespace orvale

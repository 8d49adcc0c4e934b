#pragma once

#include <string>
#include <vector>

#include "frontend/event_caller.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// Runs the scenario starts that the trainer pushes. It outlasts scenes, and keeps the preparation so that the trainer
// can stop it.
class InputController : public Singleton<InputController>, public IEventCaller {
public:
    // The event words.
    static constexpr const char* dlStop = "DLStop";
    static constexpr const char* commandScenarioStart = "Command_ScenarioStart";
    static constexpr const char* dlNow = "DLNow";

    // The first word decides; an unknown one does nothing. "DLStop" ends the start that is under way, downloads
    // included. "Command_ScenarioStart" does that too, then begins a new one.
    void EventCall(const std::vector<std::string>& data) override;

    // Waits until the play scene has been left, then prepares the chosen scenario.
    Routine Command_ScenarioStart();
    void OnClickScenarioSelect(const std::string& scenarioId, const std::string& scenarioName);
    // Starts nothing while no scenario is chosen.
    void OnClickScenarioStart();

    void StopCo() { StopRoutines(); }
    // The two kept routines go on from where they were stopped.
    void ResumeCo();
    void Destroy() { GetNode().Destroy(); }

    // The last preparation that was started here, and the last download of a scenario from the cloud.
    Routine dlIEnumerator;
    Routine s3IEnumerator;

private:
    void OnCreate() override { GetNode().KeepAcrossScenes(); }
    void StopDownloads();
    static Routine CheckBackTitleScreen();
};

}  // namespace orvale

#pragma once

#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "content/resources/resource_manager.h"
#include "engine/settings/constants.h"
#include "runtime/scene/node.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// Turns a chosen scenario into a running one, and brings a course's lesson or the whole catalogue onto the device.
class ScenarioManager : public Singleton<ScenarioManager> {
public:
    // Picks this very record for the next preparation, also when an earlier category has the same id.
    void Choose(const JsonScenario& scenario);

    // Prepares the chosen scenario: downloads and loads it, in a group waits for the trainer, and opens the play scene.
    // The caller starts it on an object of its own, and may stop it; the step that is under way then runs on to its
    // end, or until the next preparation begins.
    Routine ScenarioDownload();
    void ScenarioDownloadStart() { StartRoutine(ScenarioDownload()); }
    // Whether the preparation waits for its download.
    bool TransferUnderWay() const { return transferring && step.Running(); }
    // Stops the download where it stands, and fails the preparation as a failed download does.
    void CancelDownload();

    // Auto leaves the choice to the network's quality, as far as the trainer allows that. In Download mode the current
    // scenario plays its movies from files.
    static void SelectPlayMode(Constants::QualityMode mode);
    // Brings the signed-in user's marker file for the scenario up to date, or removes it when the cloud cannot be
    // asked.
    static Routine MarkerCheck(JsonScenario scenario);
    // Loads the current scenario's folder into the registry or, from index 0 on, into that resource set of the course.
    static Routine Load(JsonResource resource, int continuousIndex = ResourceManager::kRegistry);

    // Downloads a lesson's scenarios with their movies, whatever becomes of each, then moves the course on.
    enum class Guide { Hidden, Shown };
    static Routine PackScenarioDownload(Scenarios scenarios, Guide guideShow = Guide::Hidden);

    // The whole catalogue, without progress or results. Both end by releasing the dialog that waits for them.
    void PreDLStart() { StartRoutine(PreDonwloadStart()); }
    void PreDLDelete() { StartRoutine(PreDownloadDelete()); }

    // The content store keeps these two, since it writes them too.
    JsonScenarioList& scenarioList = ResourceManager::Get().scenarioList;
    bool& successDL = ResourceManager::Get().successDL;
    // The switch for the self-study video controls, which a scenario from the cloud shows as it starts.
    Ref<Node> selfVideoControlOnOff;

private:
    void OnCreate() override { GetNode().KeepAcrossScenes(); }

    std::optional<JsonScenario> TakeChosen();
    Routine RunStep(Routine routine);
    RoutineOf<bool> Download();
    RoutineOf<bool> RestorationFromJson();

    static Routine PreDonwloadStart();
    static Routine PreDownloadDelete();

    // The status key of the record picked on the list, until a preparation takes it.
    std::string chosenKey;
    Routine step;
    bool transferring = false;
};

}  // namespace orvale

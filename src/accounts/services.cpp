/*
 * Creates the long-lived services, each as a component on a node of its own that stays when the
 * scene changes. The two functions are separate so that the record services can exist without the
 * course services.
 */
#include "accounts/services.h"

#include "accounts/account/account_data_manager.h"
#include "accounts/course/continuous_playback_manager.h"
#include "accounts/course/pack_scenario_manager.h"
#include "accounts/records/examination_manager.h"
#include "accounts/records/marker_record.h"
#include "accounts/records/study_records.h"

namespace orvale {
namespace {

// The node is marked as kept, so T and the state it holds last beyond the scene that was current
// at the time.
template <class T>
void CreateKept(std::string name) {
    Node& node = Node::Create(std::move(name));
    node.KeepAcrossScenes();
    node.Add<T>();
}

}  // namespace

void CreateRecordServices() {
    CreateKept<ExaminationManager>("ExaminationManager");
    CreateKept<MarkerRecord>("MarkerRecord");
}

void CreateCourseServices() {
    CreateKept<QD_AccountDataManager>("QD_AccountDataManager");
    CreateKept<ProgressUpdate>("ProgressUpdate");
    CreateKept<PackScenarioManager>("PackScenarioManager");
    CreateKept<ContinuousPlaybackManager>("ContinuousPlaybackManager");
}

}  // namespace orvale

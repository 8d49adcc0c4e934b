#pragma once

#include <optional>
#include <string>

#include "runtime/scene/routine.h"

// What the catalogue needs of later folders; defined in app/wiring/catalogue.cpp.
namespace orvale::neighbours {

// The front end. Outside the input scene these do nothing.

void HideInputCanvas();
// Ends a scenario's start that is under way.
void StopScenarioStart();
// So that the download can be resumed after a stop.
void KeepCloudDownload(Routine download);

// The classroom.

void ReportStatus(const std::string& text);
void ReportReadyToPlay(bool ready);
void ReportScenarioPlaying(bool playing);

// The scenario to prepare, whether the trainee picked it or the trainer.
std::string ChosenScenarioId();
void SetChosenScenarioId(const std::string& id);
// Whether the trainer has told the group to start.
bool StartOrdered();
void ClearStartOrder();
// Whether the play mode follows the network's quality.
bool PlayModeIsAutomatic();

// Training records.

// The marker times that the cloud holds, as the text of a marker file; none when the request fails.
RoutineOf<std::optional<std::string>> ReadMarkerPositions(std::string userName, std::string contentName);

}  // namespace orvale::neighbours

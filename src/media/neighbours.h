#pragma once

#include <string>

// What media playback needs of later folders; defined in app/wiring/media.cpp.
namespace orvale::neighbours {

// Clears the scenario's graphics and resources, and marks its end as an early one.
void EndScenarioOnTrainee();
// Whether the trainer's zoom view is on this trainee.
bool IsZoomedByTrainer();
// Off while a drag belongs to a control, and must not turn the view.
void AllowTurningByDrag(bool allowed);
// Whether movies come from the trainer's machine in place of the cloud.
bool UsesLanTransport();
// Dropped while there is no trainer.
void SendPlaybackReport(const std::string& text);
// Whether the play mode is to follow the network's quality.
void SetPlayModeAutomatic(bool automatic);

}  // namespace orvale::neighbours

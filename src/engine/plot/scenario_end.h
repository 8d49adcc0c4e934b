#pragma once

#include "engine/settings/settings.h"

namespace orvale::inline BV::inline Tessaryn {

enum class EndedBy { LastPlot, EndButton };

// How a scenario ended, which decides what is recorded and where the trainee goes next.
enum class Ending { Completed, Stopped, CompletedInPack, StoppedInPack };

Ending ClassifyEnding(EndedBy cause, const Settings& settings);

// Closes the scenario after its last plot: records the play, then returns to the previous screen or, inside a course
// pack, hands over to the course.
void EndScenario();

// For a scenario whose scene was taken away: nothing of it is recorded, and nothing is left for the next one.
void AbandonScenario();

}  // namespace orvale::inline BV::inline Tessaryn

#pragma once

#include <optional>

#include "accounts/account/account_records.h"
#include "content/records/scenario.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// The device's side of the course protocol. The cloud keeps each trainee's position and decides what comes next. The
// routines hand their results to the sequencer by writing its status; after a failure they open a dialog that leads
// back to the login.
class PackScenarioManager : public Singleton<PackScenarioManager> {
public:
    // Makes the contents of the trainee's lesson the catalogue.
    static Routine GetNextLesson();
    // Makes the trainee's next content the current scenario, and fetches its command flags.
    static Routine GetNextContent();
    // Uploads the answers and, only once they are stored, reports the content as played.
    static Routine UpdateNextContent();

    // Sets the trainee's position to the sequencer's start position. A rewind then opens the login scene. Yields
    // whether the position was set.
    enum class Forced { Rewind, PastConstruction };
    static RoutineOf<bool> ForceUpdateNextContent(Forced reason);

    // Steps a trainee who stands on content under construction to the first position beyond that lesson. Yields
    // whether the course may start.
    static RoutineOf<bool> CheckUcon();

    static void ErrorGetPlayContent();

private:
    // The position at which the walk ends; none after a failure.
    static RoutineOf<std::optional<CoursePosition>> WalkFrom(CoursePosition parked);
};

// Blank records stand in for absent ones; the cloud refuses a request made with them.
UserDataInfo CourseTrainee();
JsonScenario CurrentContent();

}  // namespace orvale

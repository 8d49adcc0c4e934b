#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/settings/constants.h"
#include "engine/ui/item_template.h"
#include "runtime/scene/routine.h"

namespace orvale::inline BV::inline Tessaryn {
class UIController;
}

// What the engine needs of the folders after it. Each function does nothing, or answers its neutral value, while the
// service behind it does not exist in the running edition.
namespace orvale::neighbours {

// The content store and the catalogue.

struct ScenarioSummary {
    std::string id;
    std::string name;
    // Each category followed by "/".
    std::string categoryPath;
    int playCount = 0;
};

// The scenario being played; all empty when none is held.
ScenarioSummary CurrentScenario();
std::string SignedInUserName();
void WriteTextLog(const std::string& line);
Routine PostViewCount(std::string account, std::string scenarioId);

// Media playback.

// Puts the video service on its layer of the graphics root, as that is made.
void BuildVideoLayer(Node& layer);
// Stops every screen and removes every channel.
void ClearVideo();
ItemTemplate VideoItemTemplate();
// The controller of the player's canvas; none while there are no player controls.
UIController* PlayerCanvasController();
// Removes every channel and lists the registry's movies afresh.
void RebuildVideoTable();
// Whether the content was ended from outside the plot, as by the trainee's end button.
bool IsForcePlayStop();
void ClearForcePlayStop();
// Hides the self-study video controls and their switch, ready for the next scenario.
void ResetSelfVideoControls();
void ResetVideoTracker();

// The front end.

Constants::Orientation FacedWall();

// The classroom.

// The pop-up without a button that leaves the play scene after a few seconds.
void ShowReturnPopup(std::string_view title, std::string_view message);
bool HasMessageHolder();
// Tells the trainer that no scenario is playing and that the trainee waits.
void ReportNothingPlaying();
// Tells the trainer only that the trainee waits.
void ReportWaiting();
bool IsPausedByTrainer();
// The trainer's machine as the LAN transport names it, with any port of its content server; none while not connected to
// it.
std::optional<std::string> LanHostAddress();

// Screen sharing.

// Builds an item that shows the trainer's screen.
ItemTemplate HostProjectionTemplate();
std::string HostProjectionPanelId();

// Courses and training records.

struct CourseStart {
    std::string bind;
    std::string lesson;
    std::string content;
};

struct CoursePosition {
    std::string scenario;
    std::string lesson;
};

// Where the course stood at the login.
CourseStart CourseStartPosition();
// Where the logged-in trainee stands; all empty without a record of them.
CoursePosition TraineeCoursePosition();
void SetCourseStatus(std::string_view status);
bool CourseCommandFlag(const std::string& commandId);

struct GivenAnswer {
    int questionId = 0;
    int answerId = 0;
    // The sheet holds it to the two bounds.
    float point = 0;
    float min = 0;
    float max = 0;
    int elapsedSeconds = 0;
};

// Puts it on the answer sheet, in place of an earlier one with the same two ids.
void RecordAnswer(const GivenAnswer& answer);
// Uploads the answer sheet, when there is one, and drops it. The routine copies the scenario, the pack and the user
// before its first wait, since the next content may be chosen while it runs.
Routine SendAnswerSheet();
void DeleteAnswerSheet();
// The person number of a self-study play, which the history records under the free mode's number.
inline constexpr char kSelfStudyPersonNumber[] = "自習モードにいまは存在しない";
Routine PostSelfStudyHistory(std::string account, std::string personNumber, std::string category,
                             std::string scenarioId);

}  // namespace orvale::neighbours

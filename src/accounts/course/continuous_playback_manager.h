#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "accounts/account/account_records.h"
#include "content/records/inner_resource.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// What the cloud tells a content's plots about the trainee: a flag for each command id.
struct JsonCommandFlagList {
    std::vector<std::string> commandIds;
    std::vector<bool> flags;

    ORVALE_JSON_FIELDS(commandIds, flags);
};

// Plays one lesson of a course: fetches its list, downloads and loads all its contents, then plays them in the order
// the cloud gives until that leads out of the lesson. It takes one step a frame, by `status`; the long steps end by
// writing the next one, and so do the login, the download and the end of a content.
class ContinuousPlaybackManager : public Singleton<ContinuousPlaybackManager> {
public:
    static constexpr std::string_view WAIT = "wait";
    static constexpr std::string_view GET_LESSON = "get_lesson";
    static constexpr std::string_view GET_LESSON_AFTER = "get_lesson_after";
    static constexpr std::string_view DL_LESSON = "dl_lesson";
    static constexpr std::string_view DL_LESSON_AFTER = "dl_lesson_after";
    static constexpr std::string_view SET_LESSON = "set_lesson";
    static constexpr std::string_view SET_LESSON_AFTER = "set_lesson_after";
    static constexpr std::string_view GET_NEXT_CONTENT = "get_next_content";
    static constexpr std::string_view GET_NEXT_CONTENT_AFTER = "get_next_content_after";
    static constexpr std::string_view CHECK_CONTINUOUS = "check_continuous";
    static constexpr std::string_view SET_CONTENT = "set_content";
    static constexpr std::string_view SET_CONTENT_AFTER = "set_content_after";
    static constexpr std::string_view PLAY_START = "play_start";
    static constexpr std::string_view NEXT_UPDATE = "next_update";
    static constexpr std::string_view NEXT_UPDATE_AFTER = "next_update_after";
    static constexpr std::string_view RETURN_LOGIN = "return_login";

    // False for an id that the current content's list lacks.
    bool GetCommandFlag(const std::string& commandId) const;
    // Fetches the current content's flags. When that fails, the previous ones stay.
    Routine GetContentResultFlags();

    void DeleteInnerResource();
    // Lets go of the lesson and takes its content off the stage.
    void DropLesson();
    // Forgets the pack and the start position, and opens the login scene.
    void LeaveCourse();

    std::string status{WAIT};
    // One for each content of the lesson, in its order.
    std::vector<Ref<InnerResource>> innerResources;
    // Where the trainee stood when this run began, and returns to when it is abandoned. Empty between runs.
    CoursePosition start;
    JsonCommandFlagList commandFlag;

private:
    void OnStep() override;
    void Work(std::string_view step);

    Routine SetContentResources(std::vector<JsonScenario> scenarios);
    RoutineOf<bool> LoadIntoNewHolder(JsonScenario scenario);
    void CheckContinuous();
    void FinishLesson();
    void SetContent();
    // False when the lesson has no such content.
    bool SetInnerResourceManager(const std::string& id) const;
    void PlayStart();
    static void PlayResourceInitialize();
    void ReturnLogin();
};

// For code that runs in the QD edition only.
inline ContinuousPlaybackManager& Sequencer() {
    return *Ref(ContinuousPlaybackManager::Instance());
}

// Shows the message for a few seconds, then sets the trainee back to the start of the run and returns to the login.
void AbandonCourse(std::string_view message);

}  // namespace orvale

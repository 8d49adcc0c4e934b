#pragma once

#include <string>

#include "runtime/scene/routine.h"

namespace orvale::inline BV::inline Tessaryn {
class InnerResource;
}  // namespace orvale::inline BV::inline Tessaryn

// What the content store needs of later folders; defined in app/wiring/content.cpp.
namespace orvale::neighbours {

// The catalogue.

// Works out how much of each scenario of the catalogue the device holds.
Routine CheckLocalContent();

// The front end. Outside the input scene these do nothing.

void ShowSigninPanel(const std::string& title);
void ShowGuideText(const std::string& text);
// Rescans the storages and lists them in the settings panel.
void RefreshStorageChoices();
void ActivateVrCommon();
void ChangeToSelfMode(const std::string& title, const std::string& text);
// Only for a user who is signing in again.
void OfferGroupTrainingAgain(const std::string& message);

// The classroom.

bool SignsInOverLan();
// Stores the sign-in form's account, password and device name, and starts looking for the trainer.
void BeginLanSignin();
// Checks the connection to the trainer and tells them the device's name.
void FinishLanSignin();
void ReportDownloadStage(int stage, int stageCount);

enum class AfterAlert { Stay, ReturnToInputScene };
// The pop-up has no button and closes by itself.
void AlertDownloadFailure(const std::string& title, const std::string& message, AfterAlert after);

// The courses.

// The resource set at that position of the running lesson; null when there is none.
InnerResource* LessonResources(int index);

}  // namespace orvale::neighbours

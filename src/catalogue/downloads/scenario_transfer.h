#pragma once

#include "content/cloud/download_progress.h"
#include "content/records/scenario.h"
#include "engine/settings/client_status.h"
#include "runtime/scene/routine.h"

// The steps that every way of bringing scenarios onto the device has in common.
namespace orvale {

void ReportTraining(ClientStatus status);

// The scenario's folder and its kind folders. False when an id is unfit to name a folder, or the disk refuses.
bool MakeScenarioFolders(const JsonScenario& scenario);
// Makes the scenario the current and the chosen one, movies included, and makes its folders as above.
bool SelectForPreDownload(JsonScenario scenario);

// Starts bringing the current scenario's folder up to date, from the LAN or from the cloud. It runs on the service that
// fetches, whose StopCo therefore ends it wherever it stands. `successDL` holds the outcome; the user has been told of
// a failure.
Routine StartScenarioTransfer(DownloadProgress* preDl = nullptr);
// Ends what StartScenarioTransfer began, and whoever waits for it, wherever it stands.
void StopScenarioTransfer();

// Holds the play mode at Download. Returns whether its choice was automatic until now.
bool EnterDownloadMode();
// Tells the trainer that the trainee waits, gives an automatic choice back, and forgets the last scenario.
void FinishDownloads(bool wasAutomatic);

}  // namespace orvale

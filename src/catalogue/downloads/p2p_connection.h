#pragma once

#include <string>

#include "content/cloud/download_progress.h"
#include "content/records/resource_list.h"
#include "content/records/scenario.h"
#include "platform/http/http_messages.h"
#include "runtime/scene/node.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// Copies scenarios from the plain HTTP server on the trainer's machine, at ResourceManager's `p2pUrl`. It serves each
// scenario's folder under the scenario's id, without a category. Movies are never copied: they stream from there.
class P2PConnection : public Singleton<P2PConnection> {
public:
    // Brings the current scenario's folder up to date, and makes the record and the resource list that it fetched the
    // current ones. A file that fails does not hold up the others; the first failure is shown at the end, and clears
    // `successDL`. Of a pre-download's progress only that failure is told.
    static Routine P2PScenarioDownload(DownloadProgress* preDl = nullptr);
    // The server's list for any scenario. It tells nobody of a failure.
    static RoutineOf<Result<JsonResource>> FetchResourceList(JsonScenario scenario,
                                                             std::shared_ptr<HttpLane> lane = nullptr);

    void StopCo() { StopRoutines(); }

    // The device's name from the sign-in form, by which the trainer knows the trainee.
    std::string deviceID;

private:
    void OnCreate() override { GetNode().KeepAcrossScenes(); }
};

}  // namespace orvale

#pragma once

#include <string>

#include "content/cloud/url_branch.h"
#include "platform/http/url.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// Reports events to the cloud's log endpoints. A post that fails leaves a line in the text log, and is not repeated.
class SendLog : public Singleton<SendLog> {
public:
    static constexpr URLBranch::Getter CREATE_ROOM = URLBranch::GetRoomCreated;
    static constexpr URLBranch::Getter SELECT_SCENARIO = URLBranch::GetScenarioSelected;
    static constexpr URLBranch::Getter COLLECT_ERROR = URLBranch::GetCollectErrorLog;

    // The post goes on whatever becomes of the caller.
    void SendStart(std::string url, HttpFields logData) { StartRoutine(Send(std::move(url), std::move(logData))); }
    static Routine Send(std::string url, HttpFields logData);

private:
    void OnCreate() override { GetNode().KeepAcrossScenes(); }
};

}  // namespace orvale

#pragma once

#include "classroom/messages/text_messages.h"
#include "engine/settings/client_status.h"

// What a trainee tells the trainer about itself, and the trainer's requests for it.
namespace orvale::inline Brookvane::inline Network {

class ConnectedUserInfo;

// The text is a ClientStatusType name, "," and the rest. Its receipt changes nothing by itself: the readers are for a
// trainer's front end, and take the rest.
class ClientStatusMessanger : public TextReport<MsgType::ClientStatusMessanger> {
public:
    void SendTraining(ClientStatus status) const { Send(StatusText(ClientStatusType::Training, status)); }

    static void ReceiveTrainingMsg(ConnectedUserInfo& user, std::string_view status);
    static void ReceiveNetworkMsg(ConnectedUserInfo& user, std::string_view status);
    static void ReceivePreDLFailed(ConnectedUserInfo& user, std::string_view status);
    static void ReceiveHaveContentsResult(int connectionId, std::string_view text);
};

class ClientStatusRequestMessanger : public ServerMessanger<StringPayload> {
public:
    ClientStatusRequestMessanger() : ServerMessanger(MsgType::ClientStatusMessangerRequest) {}

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;
};

// "true" while the trainee prepares or plays a scenario.
class ScenarioPlayFlag : public ClientMessanger<StringPayload> {
public:
    ScenarioPlayFlag() : ClientMessanger(MsgType::ScenarioPlayFlag) {}
    void Clear() override { playFlag.clear(); }

    TextTable playFlag;

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;
};

class ScenarioPlayFlagRequest : public ServerMessanger<StringPayload> {
public:
    ScenarioPlayFlagRequest() : ServerMessanger(MsgType::ScenarioPlayFlagRequest) {}

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;
};

// "false" while the trainee prepares a scenario.
class ReadyToPlayScenario : public ClientMessanger<StringPayload> {
public:
    ReadyToPlayScenario() : ClientMessanger(MsgType::ReadyToPlayScenario) {}
    void Clear() override { readyFlag.clear(); }

    TextTable readyFlag;
    // On the trainee: the host allows the prepared scenario to start. Whoever starts it clears this.
    static bool& isPlay();

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;
};

class ScenarioResourceMessanger : public TextReport<MsgType::ScenarioResourceMessanger> {
public:
    TextTable values;

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;
};

// Announces its resource name whenever it is shown while the link is up.
class ScenarioResourceNameSender : public Component {
public:
    static constexpr char resourceName[] = "test_0910_1545/resources.json";

protected:
    void OnShown() override;
};

using ContentsNameSender = TextReport<MsgType::Unassigned>;
using PreDLCancel = TextReport<MsgType::PreDLCancel>;

using ClientStatusMessangerBehaviour = MessangerBehaviour<ClientStatusMessanger>;
using ClientStatusRequestMessangerBehaviour = MessangerBehaviour<ClientStatusRequestMessanger>;
using ScenarioPlayFlagBehaviour = MessangerBehaviour<ScenarioPlayFlag>;
using ScenarioPlayFlagRequestBehaviour = MessangerBehaviour<ScenarioPlayFlagRequest>;
using ReadyToPlayScenarioBehaviour = MessangerBehaviour<ReadyToPlayScenario>;
using ScenarioResourceMessangerBehaviour = MessangerBehaviour<ScenarioResourceMessanger>;
using ContentsNameSenderBehaviour = MessangerBehaviour<ContentsNameSender>;
using PreDLCancelBehaviour = MessangerBehaviour<PreDLCancel>;

}  // namespace orvale::inline Brookvane::inline Network

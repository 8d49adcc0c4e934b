#pragma once

#include "classroom/messages/text_messages.h"

// The trainer's messages that begin a scenario, steer it, and end the class.
namespace orvale::inline Brookvane::inline Network {

// The scenario id is the text's second comma field.
class ScenarioIDSend : public ServerMessanger<StringPayload> {
public:
    ScenarioIDSend() : ServerMessanger(MsgType::ScenarioIDSend) {}

    // Not to a trainee that plays or prepares a scenario; any other counts as doing both from now on.
    void Send(int connectionId, const StringPayload& msg) override;
    void Entry(Action action) { scenarioStart = std::move(action); }

    // On the trainee: the scenario to prepare, whoever chose it.
    static std::string& scenarioID();

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;

private:
    Action scenarioStart;
};

// Carries the play flag's code, in the other direction.
class StartPlayScenario : public ServerMessanger<StringPayload> {
public:
    StartPlayScenario() : ServerMessanger(MsgType::ScenarioPlayFlag) {}

    // Only to a trainee in the user list.
    void Send(int connectionId, const StringPayload& msg) override;

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;
};

// "pause" or "play".
class Pause : public ServerMessanger<StringPayload> {
public:
    Pause() : ServerMessanger(MsgType::Pause) {}

    void Entry(Action pauseAction, Action playAction);

    // While it is set, a scenario's processes hold in Group mode. No message changes it.
    bool isPause = false;

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;

private:
    Action pause;
    Action play;
};

// The position of a plot in the loaded scenario.
class JumpMessanger : public ServerMessanger<IntegerPayload> {
public:
    JumpMessanger() : ServerMessanger(MsgType::Jump) {}

    void Send(int index, int connectionId) { Send(connectionId, IntegerPayload{index}); }
    void Receive(int sceneIndex) const { jumpAction.Raise(sceneIndex); }

    Event<int> jumpAction;

protected:
    using ServerMessanger::Send;
    void OnReceive(int /*connectionId*/, const IntegerPayload& msg) override { Receive(msg.value); }
};

// Carries out the trainer's jumps for as long as its scene lasts.
class JumpBehaviour : public Component {
public:
    virtual void Jump(int index);

protected:
    void OnStart() override;
};

// The trainer has ended the class; the trainee says so and quits.
class ControlAppExit : public ServerMessanger<StringPayload> {
public:
    ControlAppExit() : ServerMessanger(MsgType::ControlAppExit) {}

    // The room was dissolved, so the training mode no longer follows its master.
    bool isDone = false;

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;
};

using ScenarioIDSendBehaviour = MessangerBehaviour<ScenarioIDSend>;
using StartPlayScenarioBehaviour = MessangerBehaviour<StartPlayScenario>;
using PauseBehaviour = MessangerBehaviour<Pause>;
using JumpMessangerBehaviour = MessangerBehaviour<JumpMessanger>;
using ControlAppExitBehaviour = MessangerBehaviour<ControlAppExit>;

}  // namespace orvale::inline Brookvane::inline Network

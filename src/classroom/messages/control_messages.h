#pragma once

#include "classroom/messages/text_messages.h"

// The trainer's messages about a trainee's quality, downloads, video and view.
namespace orvale::inline Brookvane::inline Network {

// "Qauto", "Qnormal", "Qlow" or "QDL".
class MovieModeSwitch : public ServerMessanger<StringPayload> {
public:
    MovieModeSwitch() : ServerMessanger(MsgType::ModeNormal) {}

    bool GetAutoFlg() const { return AutoFlg; }
    void SetAutoFlg(bool flag) { AutoFlg = flag; }

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;

private:
    bool AutoFlg = true;
};

// On a trainee, it mirrors the flag into the ping sampler in every frame.
class MovieModeSwitchBehaviour : public MessangerBehaviour<MovieModeSwitch> {
protected:
    void OnCreate() override;
    void OnStep() override;
};

// A word, and for the select words ":" and the scenarios' keys.
class PreDownloadControl : public ServerMessanger<StringPayload> {
public:
    struct Actions {
        Action preDLStart;
        Action preDLDelete;
        TextAction preDLStartSelect;
        TextAction preDLDeleteSelect;
        Action preDLCancel;
    };

    PreDownloadControl() : ServerMessanger(MsgType::ModeAuto) {}

    void Entry(Actions value) { actions = std::move(value); }

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;

private:
    Actions actions;
};

// Video markers, seeks and pauses.
class ContentsDataFromControlSender : public SenderTextReceiver<ServerMessanger<StringPayload>> {
public:
    ContentsDataFromControlSender() : SenderTextReceiver(MsgType::ContentsDataFromControl) {}

    bool SendToAll(const StringPayload& msg) const;
};

// "reset" recentres the trainee's view.
class ClientCameraControl : public ServerMessanger<StringPayload> {
public:
    ClientCameraControl() : ServerMessanger(MsgType::CameraReset) {}

    void Entry(Action action) { centerReset = std::move(action); }

protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;

private:
    Action centerReset;
};

// The layout of the trainer's list. Whatever it says, it also mutes the trainee's microphone.
class ControlTypeMessanger : public TextCommand<MsgType::ControlTypeMessanger> {
protected:
    void OnReceive(int connectionId, const StringPayload& msg) override;
};

using PreDownloadControlBehaviour = MessangerBehaviour<PreDownloadControl>;
using ContentsDataFromControlSenderBehaviour = MessangerBehaviour<ContentsDataFromControlSender>;
using ClientCameraControlBehaviour = MessangerBehaviour<ClientCameraControl>;
using ControlTypeMessangerBehaviour = MessangerBehaviour<ControlTypeMessanger>;

}  // namespace orvale::inline Brookvane::inline Network

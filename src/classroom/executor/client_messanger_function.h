#pragma once

#include <string>
#include <vector>

#include "engine/dialogs/dialog.h"
#include "platform/call/call_settings.h"
#include "runtime/scene/singleton.h"

namespace orvale::inline Brookvane::inline Network {

// Carries out the trainer's commands on a trainee, and some of the trainee's own controls. A word that it does not
// know, or that lacks a field or a number, is ignored without a reply.
class ClientMessangerFunction : public Singleton<ClientMessangerFunction> {
public:
    using Words = std::vector<std::string>;

    static void ShutdownClientApp();
    static void CenterReset();
    // "Default" or "Mini".
    static void ContorolTypeReceove(const std::string& text);

    // The scenario.

    // Drops a preparation that is under way, and prepares the scenario that the trainer named last.
    static void ScenarioStart();
    static void DLStop();
    static void EndScenario();

    // Pre-downloads. `keys` are the scenarios' status keys, joined by ",".

    void PreDownloadStart_Execute();
    // The first scenario of each key; the run starts even when there is none.
    void Pre_DownloadSelectStart(const std::string& keys);
    // Every scenario of each key; nothing happens when there is none.
    void PreDonwloadStart_SelectScenarios(const std::string& keys);
    static void Pre_DownloadDelete_Execute();
    static void PreDonwloadDelete_SelectScenarios(const std::string& keys);
    static void PreDownloadCancel();

    // The movie. Times are milliseconds.

    static void Pause();
    static void Play();
    // "flg,FLAG", "jump,TIME", "pause,TIME" or "update,TIME,...".
    static void ContentsDataFromControl(int connectionId, const std::string& text);
    static void MarkerPauseFlg(const Words& words);
    static void Jump(const Words& words);
    static void PauseOnly(const Words& words);
    static void MarkerUpdate(const Words& words);

    // The call and the emotes.

    // "call,start,ROOM", "call,end", "mute,FLAG", "panel,FLAG" or "emote,NAME". Only the name's letter case matters.
    void CommunicationResponseReceive(const std::string& text);
    // "hand", "yes" or "no".
    static void EmoteSend(const std::string& emoteAction);

    // The gaze.

    // "gazeStart,FLAG" or "gazeShow,X,Y,Z,W".
    void RegardPositionDisplayReceive(const std::string& text);
    void GazeDirectionSwitch(const std::string& text);
    static void GazeDirectionShow(const std::string& text);
    void RegardPositionStopDisplayReceive(const std::string& text) const;
    static void RegardPositionSpecificationSend(const std::string& text);
    // For a trainer's front end.
    static void RegardPositionSpecificationReceive(const std::string& text) { RegardPositionDisplaySendToAll(text); }
    static void RegardPositionDisplaySendToAll(const std::string& text);
    static void RegardPositionDisplaySend(const std::string& text, int connectionId);

    // What the room's properties carry: on every change of them, and on joining.

    static void SetClientRoomPropertiesUpdate();
    static void SetGazeDirectionShowCheck();
    static void SetHostProjectionFromClient();

private:
    void ShowDownloadProgress(int scenarioCount, std::string_view title);
    void Mute();
    void Unmute();
    void SetUpCallAgain(Capture capture, std::string_view debugPrefix, std::string_view notice);

    // The first muting shows no notice: it usually finds the call as it was set up, with the microphone closed.
    bool awakeTiming = true;
    Ref<Dialog> nowOpenDialog;
};

}  // namespace orvale::inline Brookvane::inline Network

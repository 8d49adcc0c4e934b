// ClientMessangerFunction: the call, the microphone and the emotes.

#include "classroom/executor/client_messanger_function.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/neighbours.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/dialogs/dialog_const.h"
#include "platform/text/letter_case.h"
#include "runtime/core/strings.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

using Constants::EmoteType;

constexpr char kMicrophoneOffNotice[] =
    "マイクがOFFになりました。\nマイク設定更新のため、数秒間音声が途切れます。\n（このダイアログは5秒後に消えます）";
constexpr char kMicrophoneOnNotice[] =
    "ホストによりマイクがONにされました。\n発言を求められています。\n"
    "マイク設定更新のため、数秒間音声が途切れます。\n（このダイアログは5秒後に消えます）";

// Expects at least two words, which the caller has checked. "start" needs a third, the call's
// name; without it nothing happens, and the microphone panel stays as it is. Otherwise the panel
// is hidden, even for an unknown order.
void SteerCall(const ClientMessangerFunction::Words& words) {
    const std::string order = ToLowerAscii(words[1]);
    if (order == "start") {
        if (words.size() < 3) return;
        neighbours::StartCall(ToLower(words[2]));
        // A call is entered muted, and Unmute lifts that.
        neighbours::SetCallMuted(true);
    } else if (order == "end") {
        neighbours::EndCall();
    }
    neighbours::ShowMicrophonePanel(false);
}

// The name must match exactly, as the caller passes it on without changing its case. An unknown
// name switches nothing off.
void SwitchEmoteOff(const std::string& name) {
    for (const EmoteType emote : {EmoteType::Agree, EmoteType::Disagree, EmoteType::Hand, EmoteType::None}) {
        if (name == NameOf(emote)) neighbours::SwitchEmoteOff(emote);
    }
}

std::string EmoteText(EmoteType emote) {
    return fmt::format("emote,{0},true", NameOf(emote));
}

}  // namespace

// Takes words separated by commas, the first being the subject. Subject and flag ignore ASCII
// case, and a flag other than "true" counts as false: "mute,TRUE" mutes, "mute,false" unmutes.
// Fewer than two words, or an unknown subject, do nothing.
void ClientMessangerFunction::CommunicationResponseReceive(const std::string& text) {
    Log::Debug("CommunicationResponseReceive : {}", text);
    const Words words = Split(text, ",");
    if (words.size() < 2) return;
    const std::string subject = ToLowerAscii(words[0]);
    const bool flag = ToLowerAscii(words[1]) == "true";

    if (subject == "call") SteerCall(words);
    if (subject == "mute") flag ? Mute() : Unmute();
    if (subject == "panel") neighbours::ShowEmotePanel(flag);
    if (subject == "emote") SwitchEmoteOff(words[1]);
}

void ClientMessangerFunction::Mute() {
    // While awakeTiming is set, muting just closes the microphone, with no notice and no
    // rejoining. That uses the flag up, so the next mute sets the call up again without capture.
    if (std::exchange(awakeTiming, false)) {
        neighbours::CloseMicrophone();
    } else {
        SetUpCallAgain(Capture::Off, "■Destroy voice false:", kMicrophoneOffNotice);
    }
    neighbours::SetCallMuted(true);
    neighbours::ShowMicrophonePanel(false);
}

void ClientMessangerFunction::Unmute() {
    SetUpCallAgain(Capture::On, "■Destroy voice true:", kMicrophoneOnNotice);
    neighbours::SetCallMuted(false);
    // Must follow SetUpCallAgain, because the "call,end" in there hides this panel.
    neighbours::ShowMicrophonePanel(true);
}

// Leaves the call and joins it again with the given capture, under a notice. The callers set the
// muted state afterwards, so the log line shows the state from before the change.
void ClientMessangerFunction::SetUpCallAgain(Capture capture, std::string_view debugPrefix, std::string_view notice) {
    Log::Debug("{}{}", debugPrefix, neighbours::IsCallMuted() ? "True" : "False");
    // Takes the same path as a received message: SteerCall ends the call and hides the microphone
    // panel. The subject "call" does not lead back to Mute or Unmute, so this does not recurse.
    CommunicationResponseReceive("call,end");
    Dialog& dialog = ClientDialogManager::Instance()->CallDialog(DialogConst::Title::NOTICE, notice);
    neighbours::RejoinCall(capture);
    StartRoutine(dialog.WaitCloseDialog());
}

// Maps a button's word to an emote: "yes" to Agree, "no" to Disagree, "hand" to Hand. The match is
// exact, and other words send nothing. The log lists all three texts whichever is sent.
void ClientMessangerFunction::EmoteSend(const std::string& emoteAction) {
    Log::Debug("{} / {} / {}", EmoteText(EmoteType::Agree), EmoteText(EmoteType::Disagree), EmoteText(EmoteType::Hand));
    const CommunicationMessenger& message = *Messages().communicationMessenger;
    if (emoteAction == "hand") message.Send(EmoteText(EmoteType::Hand));
    if (emoteAction == "yes") message.Send(EmoteText(EmoteType::Agree));
    if (emoteAction == "no") message.Send(EmoteText(EmoteType::Disagree));
}

}  // namespace orvale::inline Brookvane::inline Network

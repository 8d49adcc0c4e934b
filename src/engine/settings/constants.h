#pragma once

#include <array>

#include "engine/settings/enum_names.h"

// The enumerations that all subsystems share. Peers and servers rely on their numbers and on the spelling of their
// names.
namespace orvale::inline Brookvane::inline Network::Constants {

// The trainer's controller, or a trainee's headset.
enum class App { Control, Client };
constexpr auto NamesOf(App) {
    using enum App;
    return std::to_array<EnumName<App>>({{Control, "Control"}, {Client, "Client"}});
}

enum class ENV { DEV, PROD };
constexpr auto NamesOf(ENV) {
    using enum ENV;
    return std::to_array<EnumName<ENV>>({{DEV, "DEV"}, {PROD, "PROD"}});
}

// The form fields of a request for a cloud object.
enum class AWS { IdToken, ExpiresIn, Key, Bucket, Authorization };
constexpr auto NamesOf(AWS) {
    using enum AWS;
    return std::to_array<EnumName<AWS>>({{IdToken, "IdToken"},
                                         {ExpiresIn, "ExpiresIn"},
                                         {Key, "Key"},
                                         {Bucket, "Bucket"},
                                         {Authorization, "Authorization"}});
}

enum class QualityMode { High, Normal, Low, Download, Auto };
constexpr auto NamesOf(QualityMode) {
    using enum QualityMode;
    return std::to_array<EnumName<QualityMode>>(
        {{High, "High"}, {Normal, "Normal"}, {Low, "Low"}, {Download, "Download"}, {Auto, "Auto"}});
}

// How often the trainee's view goes to the trainer: three times a second, at the sender's own interval, or never.
enum class SendTextureMode { FRAME, SEC, NONE };
constexpr auto NamesOf(SendTextureMode) {
    using enum SendTextureMode;
    return std::to_array<EnumName<SendTextureMode>>({{FRAME, "FRAME"}, {SEC, "SEC"}, {NONE, "NONE"}});
}

enum class ClientTrainingMode { Before, Self, Group };
constexpr auto NamesOf(ClientTrainingMode) {
    using enum ClientTrainingMode;
    return std::to_array<EnumName<ClientTrainingMode>>({{Before, "Before"}, {Self, "Self"}, {Group, "Group"}});
}

// The wall that the trainee faces.
enum class Orientation { North, South, East, West, Unknown };
constexpr auto NamesOf(Orientation) {
    using enum Orientation;
    return std::to_array<EnumName<Orientation>>(
        {{North, "North"}, {South, "South"}, {East, "East"}, {West, "West"}, {Unknown, "Unknown"}});
}

enum class EmoteType { None, Fukidashi, Hand, Agree, Disagree };
constexpr auto NamesOf(EmoteType) {
    using enum EmoteType;
    return std::to_array<EnumName<EmoteType>>(
        {{None, "None"}, {Fukidashi, "Fukidashi"}, {Hand, "Hand"}, {Agree, "Agree"}, {Disagree, "Disagree"}});
}

// How the trainer lists a trainee.
enum class ClientListContentType { Default = 1, Mini = 2 };
constexpr auto NamesOf(ClientListContentType) {
    using enum ClientListContentType;
    return std::to_array<EnumName<ClientListContentType>>({{Default, "Default"}, {Mini, "Mini"}});
}

enum class ClientInputPanel { Signin, Self, Wait };

// Whether an account offers self-study.
enum class Pack { notFreeMode = 1, haveFreeMode = 2 };

enum class User { UserID, UserPass, UserName };

enum class DownloadResourceStatus { Full = 1, Middle, Empty, NoStatus };

enum class UseDevicesStatus { None, iPhone, iPad, Android, AndroidMobile, AndroidVR, Windows, Mac };

enum class PreDLCancelMsgType { PreDLCancel = 1, PreDLModeChangeCancel };

}  // namespace orvale::inline Brookvane::inline Network::Constants

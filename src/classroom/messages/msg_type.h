#pragma once

#include <cstdint>

namespace orvale::inline Brookvane::inline Network {

// The message codes. Peers rely on the numbers, also on those that no message carries.
enum class MsgType : std::uint8_t {
    // The LAN transport reserves this code, so it travels over the room service only.
    Unassigned = 0,
    Disconnect = 48,
    ApplicationQuit = 49,
    Jump = 50,
    ApplicationOpen = 51,
    ApplicationStatus = 52,
    AddressName = 53,
    PackageName = 54,
    NetworkTexture = 57,
    SendTextureType = 58,
    UserName = 59,
    ScenarioIDSend = 60,
    SendTextureSwitch = 61,
    ScenarioResourceMessanger = 62,
    ControlAppExit = 65,
    ScenarioPlayFlag = 66,
    Pause = 67,
    ScenarioPlayFlagRequest = 68,
    ReadyToPlayScenario = 69,
    StartPlayScenario = 70,
    MirroringHigh = 71,
    MirroringLow = 72,
    ClientStatusMessanger = 73,
    ClientStatusMessangerRequest = 74,
    MirroringOff = 75,
    ModeAuto = 76,
    ModeNormal = 77,
    ModeLow = 78,
    ModeDL = 79,
    CameraReset = 80,
    PreDLStart = 81,
    PreDLDataDelete = 82,
    ContentsDataFromControl = 83,
    CommunicationEmote = 84,
    CommunicationResponce = 85,
    RegardPositionSpecification = 86,
    RegardPositionDisplay = 87,
    RegardPositionStopDisplay = 88,
    ControlTypeMessanger = 89,
    HostProjection = 90,
    HostProjectionSettingBehaviour = 91,
    HostProjectionFromClientBehaviour = 92,
    PreDLCancel = 93,
};

}  // namespace orvale::inline Brookvane::inline Network

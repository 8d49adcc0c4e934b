#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/crypto/account_key.h"

namespace orvale {

struct IceServer {
    std::string url;  // "stun:host:port", "turn:host:port?transport=tcp" or "turns:host:port"
    std::string userName;
    std::string credential;
};

struct CallNetwork {
    std::string signalingUrl;
    std::filesystem::path caFile;  // PEM certificates to trust besides the system's
    std::string appId;
    // Conferences of one name in different classrooms are different conferences.
    std::string classroom;
    // Of the account whose classroom it is. The server seats a member only with those who proved the same key, and
    // refuses one that proves none.
    AccountKey key;
    // Any number of TURN servers; of several STUN servers the first is asked.
    std::vector<IceServer> iceServers;
    // The one address that sound is sent from. When empty, every interface is offered to the peers, unless the
    // signaling server is on loopback: then the call stays on loopback too.
    std::string localAddress;
};

// A default device that is missing gives silence, or no output, and the call connects all the same.
struct CallDevices {
    enum class Microphone { Default, Tone, Silence };
    enum class Speaker {
        Default,
        Tap,  // raises Call::heard in place of playing
        None,
    };
    enum class Processing {
        Voice,  // echo cancellation, noise suppression and gain control; these wear a steady tone down
        None,
    };

    Microphone microphone = Microphone::Default;
    float toneHertz = 440;
    Speaker speaker = Speaker::Default;
    Processing processing = Processing::Voice;
};

// With capture off the microphone is never opened, whatever the mute state; the others are still heard.
enum class Capture { Off, On };

struct CallSettings {
    CallNetwork network;
    CallDevices devices;
    Capture capture = Capture::Off;
};

// Sound in a call is mono, 16 bits a sample.
constexpr int kCallSampleRate = 48000;

}  // namespace orvale

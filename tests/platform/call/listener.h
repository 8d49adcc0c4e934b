#pragma once

#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "platform/call/call.h"
#include "tests/support/class_account.h"

namespace orvale {

// No two are harmonics of each other.
constexpr std::array<float, 3> kTones = {440, 710, 1130};

inline CallSettings ToneSettings(std::string url, std::string appId, float hertz) {
    return {.network = {.signalingUrl = std::move(url),
                        .appId = std::move(appId),
                        .classroom = "3-B",
                        .key = ClassAccount::Key()},
            .devices = {.microphone = CallDevices::Microphone::Tone,
                        .toneHertz = hertz,
                        .speaker = CallDevices::Speaker::Tap,
                        .processing = CallDevices::Processing::None},
            .capture = Capture::On};
}

// Measures the last tenth of a second that a call has heard.
class Listener : public Object {
public:
    Listener() = default;
    explicit Listener(Call& call) {
        call.heard.Subscribe(*this, [this](std::span<const std::int16_t> heard) { Hear(heard); });
    }

    void Hear(std::span<const std::int16_t> heard) {
        samples.insert(samples.end(), heard.begin(), heard.end());
        samples.erase(samples.begin(), samples.end() - kWindow);
    }

    // The amplitude at that frequency, where a tone as sent is 1.
    double Level(float hertz) const {
        constexpr double kTurn = 2 * std::numbers::pi;
        constexpr double kToneAmplitude = 0.25 * 32768;
        std::complex<double> sum;
        for (int i = 0; i < kWindow; ++i) {
            const double hann = 1 - std::cos(kTurn * i / kWindow);
            sum += samples[i] * hann * std::polar(1.0, kTurn * hertz * i / kCallSampleRate);
        }
        return 2 * std::abs(sum) / kWindow / kToneAmplitude;
    }

    // One character for each of kTones: '#' at full level, '.' silent (below -50 dB), '?' between.
    std::string Tones() const {
        std::string tones;
        for (const float hertz : kTones) {
            const double level = Level(hertz);
            tones += level > 0.7 ? '#' : level < 0.003 ? '.' : '?';
        }
        return tones;
    }

private:
    static constexpr int kWindow = kCallSampleRate / 10;

    std::vector<std::int16_t> samples = std::vector<std::int16_t>(kWindow);
};

}  // namespace orvale

#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace voxservice {

// 16-bit mono samples at one rate.
struct PcmAudio
{
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
    double seconds() const { return sampleRate ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// The offline engine (espeak-ng). The library keeps global state and is not
// thread-safe, so every synthesis of the process runs under one lock; callers
// on other threads simply wait their turn. An <audio> element of SSML input
// never opens a file or runs a program: the engine's URI callback refuses it,
// and the engine then speaks the element's text content instead.
class SpeechEngine
{
public:
    struct Settings
    {
        std::string voice;     // engine language and variant, "en-gb+f1"
        bool ssml = false;
        double speakingRate = 1.0; // 0.25 .. 4
        double pitch = 0.0;        // semitones, -20 .. 20
    };

    enum class Status { Ok, Failed, TooLong };

    SpeechEngine();

    // Speaks text (UTF-8) into pcm. Stops with TooLong once the sound passes maxSeconds.
    Status synthesize(const std::string &text, const Settings &settings, PcmAudio &pcm, double maxSeconds);

    int sampleRate() const { return m_sampleRate; }

    // How many <audio> sources the engine has asked for and been refused, in this process.
    static long refusedAudioSources();

    // Engine parameter for a speaking rate (words per minute) and a pitch (0..100);
    // both strictly increasing over their ranges.
    static int rateToEngine(double speakingRate);
    static int pitchToEngine(double semitones);

private:
    int m_sampleRate = 0;
};

// Multiplies the samples by a gain in dB, saturating at the 16-bit limits.
void applyGainDb(std::vector<std::int16_t> &samples, double gainDb);

} // namespace voxservice
